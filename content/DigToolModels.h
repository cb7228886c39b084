#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace content {

// The dig tool's looks, in vertex colours under a white lit material.
namespace DigToolModels {

// The pickaxe facing the camera (it looks along +z): its head's middle at the origin, the
// handle hanging down to the grip at (0, -kHandleLength, 0). One unit across the head.
std::unique_ptr<engine::Mesh> Pickaxe();
inline constexpr float kHandleLength = 0.95f;

// The round button the pickaxe rests on, facing -z, one unit across.
std::unique_ptr<engine::Mesh> ButtonPlate();
// The badge of the advertisement version: a red rounded tag with a white play triangle.
std::unique_ptr<engine::Mesh> AdBadge();

}  // namespace DigToolModels
}  // namespace content
