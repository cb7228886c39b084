#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

namespace content {

// The seven islands of the farm: their looks, plant settings and scene objects.
//
// Scene objects, by name: "Islands" (the island manager) holds "Island1" to "Island7", each with
// its "Ground", its areas "Area1" to "Area7" (cells "Cell x,y", the area's "Ground" once open,
// and the "PurchaseArea" marker with its price tag), the camera trigger "ActiveAreaSetter", the
// cover "LockedIsland" and the "LockedPlantIcons" preview; "Sea" lies under them all.
namespace IslandContent {

// Where the camera stands over Island1 and the ground point it looks at.
inline constexpr engine::Vector3 kCameraPosition{0.0f, 18.0f, -13.0f};
inline constexpr engine::Vector3 kCameraLookPoint{0.0f, 0.0f, -1.6f};

// Gives the world camera what it needs over the islands: finger panning, its offset to the
// island it shows, and the trigger that makes the island under it active.
void RigCamera(engine::GameObject* camera);
// Registers the meshes, materials, plant and island settings (once per run).
void RegisterAssets(engine::World& world);
// Builds the islands into the scene being loaded.
void BuildIslands();
// The mesh of every cell's pointer collider.
engine::Mesh* CellColliderMesh();
// Where island `index` (0 for Island1) lies.
float IslandX(int index);

}  // namespace IslandContent
}  // namespace content
