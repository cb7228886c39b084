#pragma once

namespace Velmora {

// The level events the framework's root sends when the game manager raises GameStart, GameWin
// and GameFail. The game's analytics component answers them; the framework knows no more of
// the game's analytics than this.
class ILevelAnalytics {
public:
    virtual ~ILevelAnalytics() = default;
    virtual void Start_level_Event() = 0;
    virtual void Completed_level_Event() = 0;
    virtual void Fail_level_Event() = 0;
};

}  // namespace Velmora
