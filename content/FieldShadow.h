#pragma once

#include "content/ShapeTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace content {

// The soft shadow a held piece casts on the cells below it: every triangle of the shape as a dark
// translucent tile with a lighter rim, a little smaller than its cell so that neighbouring tiles
// never overlap. Hidden until the finger holds the piece.
namespace FieldShadow {

// The shadow meshes of every shape and their two materials (once per world).
void Register(engine::World& world);
// Adds the hidden "Shadow" object to a piece of `shape` and hands it to the piece.
void AddTo(engine::GameObject* piece, const ShapeEntry& shape);

}  // namespace FieldShadow
}  // namespace content
