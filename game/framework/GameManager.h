#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"
#include "game/core/HubEvent.h"

namespace Velmora {

// The lifecycle of one load of the scene: its events, its three flags, and restarting.
// One per scene, made on first use of Instance() on a hidden object "GameManager".
class GameManager : public engine::Behaviour {
public:
    // The scene's game manager, found or made (and woken) on first use.
    static GameManager* Instance();

    // Set when GameStart is raised; false from scene load until play begins.
    bool IsGameStarted = false;
    // Set when GameWin or GameFail is raised; never cleared within a scene.
    bool IsGameFinish = false;
    // Set when FinishEnter is raised.
    bool IsFinishEnter = false;
    // Play is running: started and not finished.
    bool ExecuteGame() const { return IsGameStarted && !IsGameFinish; }

    tessel::Event<> GameInit;
    tessel::Event<> GameStart;
    tessel::Event<> FinishEnter;
    tessel::Event<> GameWin;
    tessel::Event<> GameFail;
    tessel::Event<> GameRestart;

    // Empties the event hub, raises GameRestart and reloads "Main" at the end of the frame.
    void RestartLevel();
    // One level up, then RestartLevel.
    void NextLevel();
    // One level down, then RestartLevel.
    void PreviousLevel();

private:
    // Subscribes the manager's own handlers first, so that every other handler of GameStart
    // already sees IsGameStarted.
    void WakeUp();
    void MarkStarted() { IsGameStarted = true; }
    void MarkFinished() { IsGameFinish = true; }
    void MarkFinishEntered() { IsFinishEnter = true; }
    // The program goes out of sight (a phone's home button, a browser tab left): the time is
    // noted for the offline earnings and every pending save is written before it stops.
    void OnApplicationPause(bool paused);

    static inline engine::WorldRef<GameManager> instance;
    engine::Subscriptions subscriptions_;
};

}  // namespace Velmora
