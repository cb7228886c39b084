#pragma once

#include <memory>

#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

// `mesh` without the faces that turn their backs on `viewer` (the way from the model to the
// camera, in the model's own frame), the rest in the same places and colours. For a model that
// the camera only ever sees from that side (the shop's plates, from the front), those faces
// are behind the rest and never show.
std::unique_ptr<engine::Mesh> WithoutBacks(const engine::Mesh& mesh, engine::Vector3 viewer);

// `mesh` without the faces that look straight down. For a model that stands upright below the
// farm's camera (a tree, the mill's tower) they are the bottoms of its parts, never seen from
// above.
std::unique_ptr<engine::Mesh> WithoutUndersides(const engine::Mesh& mesh);

}  // namespace content
