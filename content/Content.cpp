/*
 * Lists the scenes by name with a short description and registers them with a World. The list and
 * the registrations are separate, so a new scene needs both an entry in Scenes and a call in
 * RegisterContent.
 */
#include "content/Content.h"

#include "content/CatalogueScene.h"
#include "content/DecorationsScene.h"
#include "content/DemoScene.h"
#include "content/MainScene.h"
#include "content/SaveSoakScene.h"

namespace content {

const std::vector<SceneInfo>& Scenes() {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<SceneInfo> scenes = {
        {"Main", "the game (the default)"},
        {"Demo", "a small scene that shows what the engine draws"},
        {"Decorations", "every boat, tree, cloud and gull of the farm in a row"},
        {"Catalogue", "every piece shape and plant kind in its growth looks"},
        {"SaveSoak", "saves as fast as play can, for the kill test"},
    };
    return scenes;
}

void RegisterContent(engine::World& world) {
    RegisterMainScene(world);
    RegisterDemoScene(world);
    RegisterCatalogueScene(world);
    RegisterDecorationsScene(world);
    RegisterSaveSoakScene(world);
}

}  // namespace content
