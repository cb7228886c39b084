#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/GameEnums.h"
#include "game/framework/Singleton.h"

namespace tessel {

// A burst of coins from a point of the interface to the money counter (offline earnings). The
// money is added once, when the first coin arrives; the other coins are decoration. One burst
// per instance.
class MoneyParticle : public Velmora::Singleton<MoneyParticle> {
public:
    engine::Ref<engine::Transform> StartPos;
    engine::Ref<engine::Transform> TargetPos;
    // The template of one coin.
    std::string Money;
    engine::Vector3 StartSize{1.0f, 1.0f, 1.0f};
    float DoScalePhone = 0.55f;
    float DoScaleIpad = 0.85f;
    int particleCount = 20;
    float DoScale = 0.55f;
    engine::Ref<engine::GameObject> moneyParentObject;

    void OnEnable() override;
    void MoneyFly(int money, engine::Vector3 startPoint, int messageType, EventMessageType source,
                  std::function<void()> onComplete = {});

    bool burstStarted() const { return burstStarted_; }

private:
    engine::Routine Burst(int money, EventMessageType source, std::function<void()> onComplete);
    bool burstStarted_ = false;
};

}  // namespace tessel
