#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tessel {

class PlayGridController;

// One button of the upgrade panel: it buys the next arm length or arm speed level for the mill
// of the island in view. It shows the level it would buy and its price, and while the player
// cannot pay it turns into an advertisement button that grants the level for a watched video.
// The island's mill carries the purchase out.
class UpgradeButton : public engine::Behaviour {
public:
    UpgradeType upgradeType = UpgradeType::Length;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::Text> priceText;
    // The upgrade's name; when there is one the price label is the long one.
    engine::Ref<engine::Text> descriptionText;
    // The advertisement marks, shown exactly in advertisement mode.
    engine::Ref<engine::GameObject> adButtonsGO;
    int price = 0;
    engine::Ref<PlayGridController> activeIsland;
    bool isADButton = false;
    // The level number shown: the saved level plus one.
    int currentUpgradeLevel = 1;

    int Price() const { return price; }
    void SetPrice(int value) { price = value; }
    bool IsADButton() const { return isADButton; }

    void Start() override;

    // Level and price of the shown island's next upgrade of this kind.
    void Synchronization();
    // Advertisement mode while the balance is below the price.
    void MoneyCheck();
    void OnClick();
    // Hands the upgrade to the island's mill at `cost`.
    void Purchase(int cost);

    // The price of the next level of this kind on the island in view, also before the button
    // has first been shown.
    int NextPrice() const;
    // The saved level of this kind on `island` (0 without a record).
    int SavedLevel(const PlayGridController* island) const;

private:
    void OnIslandUpgrade(UpgradeType type, int cost);
    void OnActiveIslandChanged(PlayGridController* island);
    void SubscribeIsland(PlayGridController* island);
    void UnsubscribeIsland();
    void ShowPrice();
    void RequestAdvertisement();
    void Punch();
    engine::Subscriptions subscriptions_;
    // The active island's upgrade event.
    engine::Subscription islandUpgrade_;
};

}  // namespace tessel
