#pragma once

// The event hub's members, one set per world: the lists through which the game's components
// reach each other. Components reach them through `ActionManager`, which reads the hub of the
// current world; two worlds side by side have two hubs, and a hub dies with its world.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/core/WorldSystem.h"
#include "game/core/GameEnums.h"
#include "game/core/HubEvent.h"

namespace engine {
class GameObject;
class Transform;
class World;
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

class EventHub : public engine::WorldSystem {
public:
    EventHub() = default;
    ~EventHub() override;
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;

    // The hub of `world`, made on first use.
    static EventHub& Of(engine::World& world);

    // Every member, in declaration order (for emptying and inspection).
    const HubRegistry& Members() const { return registry; }
    // Empties every member, whatever its kind.
    void Clear();

private:
    HubRegistry registry;

public:
    Event<> Example{registry, "Example"};
    Event<> OnPlantInteract{registry, "OnPlantInteract"};
    // plant, cost, notSuccess, shape (None for a random one), callback with the created piece
    Event<PoolType, int, const MessageHandler&, FieldShape, const FieldHandler&> BuyButtonPressed{
        registry, "BuyButtonPressed"};
    // plant kind, position, parent
    Query<engine::GameObject*(PoolType, engine::Vector3, engine::Transform*)> SpawnFromPool{
        registry, "SpawnFromPool"};
    Event<engine::GameObject*, PoolType> ReturnPool{registry, "ReturnPool"};
    Event<> PressedOnFieldButton{registry, "PressedOnFieldButton"};
    Event<> PressedUpFieldButton{registry, "PressedUpFieldButton"};
    Event<> OnDiggingSelected{registry, "OnDiggingSelected"};
    Event<> OnDiggingCompleted{registry, "OnDiggingCompleted"};
    Event<> OnDiscardDuringTutorial{registry, "OnDiscardDuringTutorial"};
    Event<PlayGridController*> OnNewIslandActivated{registry, "OnNewIslandActivated"};
    Event<> MoneyChanged{registry, "MoneyChanged"};
    // The level number in the preferences changed (PrefManager raises it).
    Event<> LevelChanged{registry, "LevelChanged"};
    // Money paid for something (the amount, positive), after MoneyChanged.
    Event<int> MoneySpent{registry, "MoneySpent"};
    // open
    Event<bool> SetUpgradePanel{registry, "SetUpgradePanel"};
    // text
    Event<const std::string&> ShowToastMessage{registry, "ShowToastMessage"};
    Event<const FieldBuyButtonData&> OnPlantButtonPurchased{registry, "OnPlantButtonPurchased"};
    Event<PlayGridController*> OnActiveIslandChanged{registry, "OnActiveIslandChanged"};
    Event<> OnIslandUpgradeComplete{registry, "OnIslandUpgradeComplete"};
    Event<> OnDataUpdated{registry, "OnDataUpdated"};
    Event<OfferType> OnOfferRWActivated{registry, "OnOfferRWActivated"};
    Event<OfferType> OnOfferRWCompleted{registry, "OnOfferRWCompleted"};
    Event<IslandType, GridArea*> OnGridAreaPurchased{registry, "OnGridAreaPurchased"};
    Event<> OnFieldPlaced{registry, "OnFieldPlaced"};
    Event<> OnFieldPurchased{registry, "OnFieldPurchased"};
    Event<> OnTutorialComplete{registry, "OnTutorialComplete"};
    Event<FieldController*> OnFieldLocated{registry, "OnFieldLocated"};
    // enabled
    Event<bool> CameraTouchInputStatus{registry, "CameraTouchInputStatus"};
    // open
    Event<bool> SetActiveUIPanel{registry, "SetActiveUIPanel"};
    Event<> OnUIPanelClosed{registry, "OnUIPanelClosed"};
    Event<> OnSelectedItemLeaved{registry, "OnSelectedItemLeaved"};
    Query<bool()> HasActiveUIPanel{registry, "HasActiveUIPanel"};
    Query<bool()> HasEmptySlot{registry, "HasEmptySlot"};
    Query<FieldController*()> HasAnySelectedField{registry, "HasAnySelectedField"};
    // True while the first-run lessons run (no answer: they do not).
    Query<bool()> IsTutorialRunning{registry, "IsTutorialRunning"};
    // True while the price tags ignore taps (the lessons before the area lesson; no answer: never).
    Query<bool()> AreTagsLocked{registry, "AreTagsLocked"};
    Query<std::vector<AreaType>(IslandType)> GetPurchasedAreas{registry, "GetPurchasedAreas"};
    Query<bool(IslandType, PoolType)> IsPlantPurchased{registry, "IsPlantPurchased"};
    Query<PlayGridController*(IslandType)> GetPlayGridController{registry, "GetPlayGridController"};
    Query<std::vector<PlayGridController*>()> GetPurchasedPlayGridControllers{
        registry, "GetPurchasedPlayGridControllers"};
    Query<PlayGridController*()> ActivePlayGridController{registry, "ActivePlayGridController"};
    Query<::tessel::Island*(IslandType)> GetIslandData{registry, "GetIslandData"};
    Query<::tessel::Island*()> ActiveIslandData{registry, "ActiveIslandData"};
    Query<ClickableObject*()> IsMouseOverCollectable{registry, "IsMouseOverCollectable"};
    Query<::tessel::GameData*()> GameData{registry, "GameData"};
    Query<bool()> IsCameraMoved{registry, "IsCameraMoved"};
    Query<bool()> MouseHold{registry, "MouseHold"};
    Query<int()> IncomeMultiplier{registry, "IncomeMultiplier"};
};

}  // namespace tessel
