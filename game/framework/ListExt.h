#pragma once

#include <algorithm>
#include <vector>

#include "game/framework/CollectionTraits.h"
#include "game/framework/Log.h"

namespace Velmora {

// Operations on growable lists. Where a list may be missing the operation takes a pointer.
struct ListExt {
    static constexpr const char* kEmptyListError = "List is null or empty!";

    // Appends every element of `sequence`, in order.
    template <class T, class Range>
    static void Add(std::vector<T>& list, const Range& sequence) {
        for (const auto& element : sequence)
            list.push_back(element);
    }

    // The element at index 0; for an empty or missing list the error is logged and the
    // default returned.
    template <class T>
    static T GetFirst(const std::vector<T>& list) {
        return GetFirst(&list);
    }
    template <class T>
    static T GetFirst(const std::vector<T>* list) {
        if (list == nullptr || list->empty()) {
            Log::ErrorMessage(kEmptyListError);
            return T{};
        }
        return list->front();
    }

    // The element at the last index; same fallback as GetFirst.
    template <class T>
    static T GetLast(const std::vector<T>& list) {
        return GetLast(&list);
    }
    template <class T>
    static T GetLast(const std::vector<T>* list) {
        if (list == nullptr || list->empty()) {
            Log::ErrorMessage(kEmptyListError);
            return T{};
        }
        return list->back();
    }

    // Removes and returns the element at index 0; the default, silently, when there is none.
    template <class T>
    static T RemoveFirst(std::vector<T>& list) {
        return RemoveFirst(&list);
    }
    template <class T>
    static T RemoveFirst(std::vector<T>* list) {
        if (list == nullptr || list->empty())
            return T{};
        T first = std::move(list->front());
        list->erase(list->begin());
        return first;
    }

    // Removes the first element (lowest index) that satisfies `predicate`, if any.
    template <class T, class Predicate>
    static void Remove(std::vector<T>& list, Predicate&& predicate) {
        auto it = std::find_if(list.begin(), list.end(), predicate);
        if (it != list.end())
            list.erase(it);
    }

    // Sorts in place, ascending by the key `keySelector` gives (a number or an enumeration).
    // Callers may not rely on the order of elements with equal keys.
    template <class T, class KeySelector>
    static void Sort(std::vector<T>& list, KeySelector&& keySelector) {
        std::stable_sort(list.begin(), list.end(),
                         [&](const T& a, const T& b) { return keySelector(a) < keySelector(b); });
    }
};

}  // namespace Velmora
