#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/ScriptableBase.h"

namespace Velmora {

class LevelScriptable;

// Manager asset that picks the level for the preference "Level" and builds its level object.
class LevelManager : public ScriptableBase {
public:
    // Removes the level objects in the scene, then picks the asset "Levels/Level N" for the
    // current level N (wrapping round the assets there are when it is missing) and builds it.
    void Initialize() override;

    // The level asset number for level `n` with `count` level assets when "Level n" is missing:
    // ((n - 1) rem count) + 1, rem truncating toward zero; 0 when there are no assets.
    static long long WrappedLevel(long long n, int count);
    // A resource path "Folder/Name" as the asset it names, nullptr when there is none.
    static LevelScriptable* LoadLevel(const std::string& path);

    LevelScriptable* activeLevel = nullptr;
    engine::Ref<engine::GameObject> level;
    int totalLevelCount = 0;
};

}  // namespace Velmora
