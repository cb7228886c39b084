#pragma once

#include <memory>

namespace engine {
class Texture2D;
}

namespace content {

// The game's app icon (the home screen of a phone, the installed web app): the logo's emblem
// (the hexagon of coloured triangles) on a rounded sky-blue square, everything important inside the
// middle 80 % so that a launcher may cut it to a circle. Painted without the GPU, the same on every
// machine.
std::unique_ptr<engine::Texture2D> PaintAppIcon(int size);

}  // namespace content
