#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/GameEnums.h"
#include "game/framework/Singleton.h"

namespace tessel {

class PlayGridController;

// Harvest coins: a coin flies from the harvested crop across the screen to the money counter,
// and its money is added when it arrives. Arrivals close together are reported to analytics
// once, a moment after the last. Money earned on an island out of view is added at once.
class MoneyFlyManager : public Velmora::Singleton<MoneyFlyManager> {
public:
    // End of every coin path, at the counter.
    engine::Ref<engine::Transform> moneyDestinationPoint;
    // One of these is the middle of each coin's path.
    std::vector<engine::Ref<engine::Transform>> moneyDestinationPointMiddles;
    // The template of one coin on the canvas.
    std::string coinPrefab;
    // The canvas the coins fly on.
    engine::Ref<engine::Transform> canvasNode;
    // The camera the canvas is seen through (none: the canvas is the screen).
    engine::Ref<engine::Camera> cam;
    // Something to punch when a coin arrives (the counter's coin).
    engine::Ref<engine::Transform> counterIcon;

    float waitForTransaction = 1.5f;
    int collectedMoney = 0;
    // Idle coins, first out first reused.
    std::vector<engine::Ref<engine::GameObject>> pooledMoneys;

    void MoneyFly(PlayGridController* island, engine::Transform* start, int moneyCount,
                  float scaleFactor, EventMessageType source);

    // Coins in the air right now.
    int coinsInFlight() const { return inFlight_; }

private:
    // A coin in the air and what it brings.
    struct Flight {
        engine::GameObject* coin;
        int money;
        EventMessageType source;
    };

    engine::GameObject* TakeCoin();
    void Arrive(engine::GameObject* coin);
    void Report(EventMessageType source);

    std::vector<Flight> flights_;
    engine::DelayedCallHandle pendingReport_;
    int inFlight_ = 0;
};

}  // namespace tessel
