#pragma once

#include <memory>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace content {

// The game's logo: a hexagon of six coloured triangles over the words "TESSEL" and "ISLES" in
// chunky rounded letters, yellow and green, with a dark outline, a glossy top edge and a soft
// shadow. Painted without the GPU from a small table of strokes, the same on every machine.

// The whole logo fitted into a picture of any size (centred, keeping its proportions, on a
// transparent background). Pictures of the same size are painted once per run.
std::unique_ptr<engine::Texture2D> PaintLogo(int width, int height);

// Only the hexagon of triangles, fitted into a square picture of any size with a small margin
// (for app icons).
std::unique_ptr<engine::Texture2D> PaintEmblem(int size);

// Width over height of the whole logo.
float LogoAspect();

// The logo as a sprite of the current world, painted once per world at `width` pixels wide.
engine::Sprite* LogoSprite(int width);

}  // namespace content
