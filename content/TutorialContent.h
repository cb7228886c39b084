#pragma once

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace content::TutorialContent {

// The hand's mesh and materials.
void RegisterAssets(engine::World& world);

// The first-run lessons over the first island: the hand in the world and the one over the first
// plant button, the instruction panel, the points the hand goes to and the cells of each lesson.
// Build after the islands, the shop, the plant panel and the shell's canvas.
void Build(engine::Camera* worldCamera);

}  // namespace content::TutorialContent
