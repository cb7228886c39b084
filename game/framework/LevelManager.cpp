/*
 * Replaces the level object in the scene with the one for the stored level number. Initialize
 * clears old levels, counts the assets, tries the exact asset name and only then the wrapped one,
 * and builds its prefab.
 */
#include "game/framework/LevelManager.h"

#include "engine/core/World.h"
#include "game/framework/IGameProgressStore.h"
#include "game/framework/LevelController.h"
#include "game/framework/LevelScriptable.h"
#include "game/framework/OrrinUtil.h"

namespace Velmora {

long long LevelManager::WrappedLevel(long long n, int count) {
    if (count <= 0)
        return 0;
    // Numbering starts at 1, hence the shift: with 5 assets, level 5 gives 4 % 5 + 1 = 5 and level
    // 6 gives 5 % 5 + 1 = 1.
    return ((n - 1) % count) + 1;
}

LevelScriptable* LevelManager::LoadLevel(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return nullptr;
    return engine::Resources::Load<LevelScriptable>(path.substr(0, slash), path.substr(slash + 1));
}

void LevelManager::Initialize() {
    engine::World& world = engine::World::Current();
    // Runs before the new level is built, which this search could otherwise remove as well.
    for (LevelController* stray : world.FindObjectsOfType<LevelController>())
        engine::Object::Destroy(stray->gameObject());

    totalLevelCount = static_cast<int>(
        engine::Resources::LoadAll<LevelScriptable>(std::string(OrrinUtil::LEVELS_FOLDER)).size());
    long long n = IGameProgressStore::Required("the level manager").GetLevel();
    std::string prefix(OrrinUtil::LEVELS_PATH);
    activeLevel = LoadLevel(prefix + std::to_string(n));
    if (activeLevel == nullptr && totalLevelCount > 0)
        activeLevel = LoadLevel(prefix + std::to_string(WrappedLevel(n, totalLevelCount)));

    // Cleared before the early returns, so no previous level stays referenced when nothing is
    // built.
    level.reset();
    if (activeLevel == nullptr || activeLevel->levelPrefab.empty())
        return;
    engine::GameObject* built = world.Instantiate(activeLevel->levelPrefab);
    if (built == nullptr)
        return;
    level = built;
    if (auto* controller = built->GetComponent<LevelController>())
        controller->ActiveLevelScriptable = activeLevel;
}

}  // namespace Velmora
