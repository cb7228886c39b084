#include "content/MainScene.h"

namespace content {

void RegisterMainScene(engine::World& world) {
    world.RegisterScene("Main", [] {});
}

}  // namespace content
