#pragma once

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"
#include "game/framework/Singleton.h"

namespace tessel {

// The money counter: "$" and the balance, kept up with every change of the money.
// Every purchase floats "-N$" away from it.
class MoneyUIController : public Velmora::Singleton<MoneyUIController> {
public:
    static constexpr float kSpentSeconds = 1.0f;
    static constexpr float kSpentRise = 110.0f;

    engine::Ref<engine::Text> moneyText;
    // The label that floats away from the counter when money is spent (hidden in between).
    engine::Ref<engine::Text> spentText;

    void Awake() override;
    void ShowMoney();
    void ShowSpent(int amount);

private:
    engine::Vector3 spentRest_;
    bool restTaken_ = false;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
