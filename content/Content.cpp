/*
 * Calls the five scene registration functions in turn on the same world, so a new scene needs its
 * own call added here.
 */
#include "content/Content.h"

#include "content/CatalogueScene.h"
#include "content/DecorationsScene.h"
#include "content/DemoScene.h"
#include "content/MainScene.h"
#include "content/SaveSoakScene.h"

namespace content {

void RegisterContent(engine::World& world) {
    RegisterMainScene(world);
    RegisterDemoScene(world);
    RegisterCatalogueScene(world);
    RegisterDecorationsScene(world);
    RegisterSaveSoakScene(world);
}

}  // namespace content
