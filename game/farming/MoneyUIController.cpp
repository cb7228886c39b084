/*
 * Writes the balance into the text once on waking and again whenever MoneyChanged is raised.
 */
#include "game/farming/MoneyUIController.h"

#include <string>

#include "game/core/ActionManager.h"
#include "game/persistence/PrefManager.h"

namespace tessel {

void MoneyUIController::Awake() {
    if (moneyText.get() == nullptr)
        moneyText = GetComponentInChildren<engine::Text>(true);
    ShowMoney();
    ActionManager::MoneyChanged.Subscribe<&MoneyUIController::ShowMoney>(this);
}

// Has to mirror the subscription in Awake, or the event would go on calling a destroyed object.
void MoneyUIController::OnDestroy() {
    ActionManager::MoneyChanged.Unsubscribe<&MoneyUIController::ShowMoney>(this);
}

void MoneyUIController::ShowMoney() {
    if (engine::Text* text = moneyText.get())
        text->SetText("$" + std::to_string(PrefManager::GetMoney()));
}

}  // namespace tessel
