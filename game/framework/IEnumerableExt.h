#pragma once

#include <iterator>

#include "engine/core/Random.h"
#include "game/framework/CollectionTraits.h"

namespace Velmora {

// Operations on any sequence, visited in enumeration order.
struct IEnumerableExt {
    template <class Range, class Action>
    static void ForEach(Range&& sequence, Action&& action) {
        for (auto&& element : sequence)
            action(element);
    }

    // A uniformly chosen element, or the default for an empty sequence. Every call first
    // reseeds the game's shared random generator from a fresh unpredictable value, so the
    // draws after it continue from that seed.
    template <class Range>
    static ElementOf<const Range&> RandomAt(const Range& sequence) {
        engine::Random::Reseed();
        auto count = static_cast<int>(std::distance(std::begin(sequence), std::end(sequence)));
        if (count == 0)
            return ElementOf<const Range&>{};
        auto it = std::begin(sequence);
        std::advance(it, engine::Random::Range(0, count));
        return *it;
    }
};

}  // namespace Velmora
