#pragma once

#include <string>

#include "game/core/GameEnums.h"

namespace tessel {

// The template that pieces of one shape are made from (a named template of the world).
struct FieldPrefab {
    FieldShape fieldShape = FieldShape::Dot;
    std::string fieldPrefab;
};

}  // namespace tessel
