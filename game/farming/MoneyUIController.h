#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace tessel {

// The money counter: "$" and the balance, kept up with every change of the money.
class MoneyUIController : public Velmora::Singleton<MoneyUIController> {
public:
    engine::Ref<engine::Text> moneyText;

    void Awake() override;
    void OnDestroy() override;
    void ShowMoney();
};

}  // namespace tessel
