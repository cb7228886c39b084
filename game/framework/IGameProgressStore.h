#pragma once

#include <string_view>

namespace Velmora {

// The player's progress and settings the framework's managers read and write: the sound switch
// (the audio manager plays nothing when it is 0), the level counter (the level manager loads
// that level, the game manager steps it) and the time the game was last left (noted by the game
// manager when the program goes out of sight). The game's preferences answer them, registered
// with Use where the game is set up; the framework knows no more of the preferences than this.
class IGameProgressStore {
public:
    virtual ~IGameProgressStore() = default;
    virtual int GetSound() = 0;
    virtual int GetLevel() = 0;
    virtual void IncrementLevel() = 0;
    virtual void DecrementLevel() = 0;
    virtual void SetOfflineOfferTime() = 0;

    // The store the managers use from now on (the same one may be given again).
    static void Use(IGameProgressStore* store);
    // The store given to Use; stops the program, naming `needer`, when none was given.
    static IGameProgressStore& Required(std::string_view needer);
};

}  // namespace Velmora
