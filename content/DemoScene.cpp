#include "content/DemoScene.h"

#include "engine/core/GameObject.h"

namespace content {

void RegisterDemoScene(engine::World& world) {
    world.RegisterScene("Demo", [] { engine::GameObject::Create("Demo"); });
}

}  // namespace content
