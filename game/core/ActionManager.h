#pragma once

// The event hub: the static lists through which the game's components reach each other.
//
//   ActionManager::MoneyChanged.Subscribe<&MoneyCounter::Refresh>(this);
//   ActionManager::MoneyChanged.Unsubscribe<&MoneyCounter::Refresh>(this);
//   ActionManager::ActiveIslandData.Assign(this, HandlerKey{1}, [island] { return island; });
//   ActionManager::MoneyChanged.Raise();
//   Island* island = ActionManager::ActiveIslandData.Ask();
//
// A query without an answer gives its neutral value; a handler whose owner is gone is skipped.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/core/GameEnums.h"
#include "game/core/HubEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tessel {

class ClickableObject;
class FieldController;
class GridArea;
class PlayGridController;
struct FieldBuyButtonData;
struct GameData;
struct Island;

// Receives the refusal message of a purchase request.
using MessageHandler = std::function<void(const std::string&)>;
// Receives the piece a purchase request created.
using FieldHandler = std::function<void(FieldController*)>;

class ActionManager {
public:
    ActionManager() = delete;

    // Every member, in declaration order (for emptying and inspection).
    static const HubRegistry& Members() { return registry; }
    // Empties every member, whatever its kind.
    static void ClearActionManagerData();

private:
    static constinit inline HubRegistry registry{};

public:
    static inline Event<> Example{registry, "Example"};
    static inline Event<> OnPlantInteract{registry, "OnPlantInteract"};
    // plant, cost, notSuccess, shape (None for a random one), callback with the created piece
    static inline Event<PoolType, int, const MessageHandler&, FieldShape, const FieldHandler&>
        BuyButtonPressed{registry, "BuyButtonPressed"};
    // plant kind, position, parent
    static inline Query<engine::GameObject*(PoolType, engine::Vector3, engine::Transform*)>
        SpawnFromPool{registry, "SpawnFromPool"};
    static inline Event<engine::GameObject*, PoolType> ReturnPool{registry, "ReturnPool"};
    static inline Event<> PressedOnFieldButton{registry, "PressedOnFieldButton"};
    static inline Event<> PressedUpFieldButton{registry, "PressedUpFieldButton"};
    static inline Event<> OnDiggingSelected{registry, "OnDiggingSelected"};
    static inline Event<> OnDiggingCompleted{registry, "OnDiggingCompleted"};
    static inline Event<> OnDiscardDuringTutorial{registry, "OnDiscardDuringTutorial"};
    static inline Event<PlayGridController*> OnNewIslandActivated{registry, "OnNewIslandActivated"};
    static inline Event<> MoneyChanged{registry, "MoneyChanged"};
    // The level number in the preferences changed (PrefManager raises it).
    static inline Event<> LevelChanged{registry, "LevelChanged"};
    // Money paid for something (the amount, positive), after MoneyChanged.
    static inline Event<int> MoneySpent{registry, "MoneySpent"};
    // open
    static inline Event<bool> SetUpgradePanel{registry, "SetUpgradePanel"};
    // text
    static inline Event<const std::string&> ShowToastMessage{registry, "ShowToastMessage"};
    static inline Event<const FieldBuyButtonData&> OnPlantButtonPurchased{registry,
                                                                          "OnPlantButtonPurchased"};
    static inline Event<PlayGridController*> OnActiveIslandChanged{registry,
                                                                   "OnActiveIslandChanged"};
    static inline Event<> OnIslandUpgradeComplete{registry, "OnIslandUpgradeComplete"};
    static inline Event<> OnDataUpdated{registry, "OnDataUpdated"};
    static inline Event<OfferType> OnOfferRWActivated{registry, "OnOfferRWActivated"};
    static inline Event<OfferType> OnOfferRWCompleted{registry, "OnOfferRWCompleted"};
    static inline Event<IslandType, GridArea*> OnGridAreaPurchased{registry, "OnGridAreaPurchased"};
    static inline Event<> OnFieldPlaced{registry, "OnFieldPlaced"};
    static inline Event<> OnFieldPurchased{registry, "OnFieldPurchased"};
    static inline Event<> OnTutorialComplete{registry, "OnTutorialComplete"};
    static inline Event<FieldController*> OnFieldLocated{registry, "OnFieldLocated"};
    // enabled
    static inline Event<bool> CameraTouchInputStatus{registry, "CameraTouchInputStatus"};
    // open
    static inline Event<bool> SetActiveUIPanel{registry, "SetActiveUIPanel"};
    static inline Event<> OnUIPanelClosed{registry, "OnUIPanelClosed"};
    static inline Event<> OnSelectedItemLeaved{registry, "OnSelectedItemLeaved"};
    static inline Query<bool()> HasActiveUIPanel{registry, "HasActiveUIPanel"};
    static inline Query<bool()> HasEmptySlot{registry, "HasEmptySlot"};
    static inline Query<FieldController*()> HasAnySelectedField{registry, "HasAnySelectedField"};
    // True while the first-run lessons run (no answer: they do not).
    static inline Query<bool()> IsTutorialRunning{registry, "IsTutorialRunning"};
    static inline Query<std::vector<AreaType>(IslandType)> GetPurchasedAreas{registry,
                                                                             "GetPurchasedAreas"};
    static inline Query<bool(IslandType, PoolType)> IsPlantPurchased{registry, "IsPlantPurchased"};
    static inline Query<PlayGridController*(IslandType)> GetPlayGridController{
        registry, "GetPlayGridController"};
    static inline Query<std::vector<PlayGridController*>()> GetPurchasedPlayGridControllers{
        registry, "GetPurchasedPlayGridControllers"};
    static inline Query<PlayGridController*()> ActivePlayGridController{registry,
                                                                        "ActivePlayGridController"};
    static inline Query<::tessel::Island*(IslandType)> GetIslandData{registry, "GetIslandData"};
    static inline Query<::tessel::Island*()> ActiveIslandData{registry, "ActiveIslandData"};
    static inline Query<ClickableObject*()> IsMouseOverCollectable{registry,
                                                                   "IsMouseOverCollectable"};
    static inline Query<::tessel::GameData*()> GameData{registry, "GameData"};
    static inline Query<bool()> IsCameraMoved{registry, "IsCameraMoved"};
    static inline Query<bool()> MouseHold{registry, "MouseHold"};
    static inline Query<int()> IncomeMultiplier{registry, "IncomeMultiplier"};
};

}  // namespace tessel
