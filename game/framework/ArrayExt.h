#pragma once

#include "engine/core/GameObject.h"
#include "game/framework/CollectionTraits.h"

namespace Velmora {

// Operations on fixed-size sequences, visited in index order.
struct ArrayExt {
    // The first element for which `predicate` holds; the element type's default when none does.
    template <class Range, class Predicate>
    static ElementOf<const Range&> Find(const Range& array, Predicate&& predicate) {
        for (const auto& element : array) {
            if (predicate(element))
                return element;
        }
        return ElementOf<const Range&>{};
    }

    template <class Range, class Action>
    static void ForEach(Range&& array, Action&& action) {
        for (auto&& element : array)
            action(element);
    }

    // Sets every object active or inactive; missing entries are skipped.
    template <class Range>
    static void SetActiveElements(const Range& objects, bool active) {
        for (engine::GameObject* object : objects) {
            if (object != nullptr)
                object->SetActive(active);
        }
    }
};

}  // namespace Velmora
