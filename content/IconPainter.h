#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace content {

// Paints a model into a square picture without the GPU: seen from the front and a little
// above, lit from the upper left, flat shaded like the game, fitted to the picture with a
// margin and drawn with a soft dark outline so that it reads on any background. Works the same
// headless and on every machine.
std::unique_ptr<engine::Texture2D> PaintIcon(const engine::Mesh& mesh, int size);

}  // namespace content
