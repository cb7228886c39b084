#pragma once

#include <algorithm>
#include <ranges>
#include <vector>

namespace Velmora {

// Tests and removals on lists; a missing list (nullptr) counts as empty.
struct IListExt {
    // True as soon as one element, in index order, satisfies `predicate`.
    template <std::ranges::range List, class Predicate>
    static bool Contains(const List& list, Predicate&& predicate) {
        for (const auto& element : list) {
            if (predicate(element))
                return true;
        }
        return false;
    }
    template <class List, class Predicate>
    static bool Contains(const List* list, Predicate&& predicate) {
        return list != nullptr && Contains(*list, predicate);
    }

    template <std::ranges::range List, class Predicate>
    static bool Any(const List& list, Predicate&& predicate) {
        return Contains(list, predicate);
    }
    template <class List, class Predicate>
    static bool Any(const List* list, Predicate&& predicate) {
        return Contains(list, predicate);
    }

    // Removes every element that `items` contains (equal values; for lists of handles or
    // pointers, the same objects). The remaining elements keep their order.
    template <class T, class Items>
    static void RemoveRange(std::vector<T>& list, const Items& items) {
        std::erase_if(list, [&](const T& element) {
            return std::find(std::begin(items), std::end(items), element) != std::end(items);
        });
    }
};

}  // namespace Velmora
