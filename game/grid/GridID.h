#pragma once

#include "engine/core/Behaviour.h"

namespace tessel {

// Marks a cell object while an island is being laid out: it gives its object a small trigger
// ball so that an area volume (HexagonArea) can collect it.
class GridID : public engine::Behaviour {
public:
    static constexpr float kRadius = 0.135f;

    void Start() override;
};

}  // namespace tessel
