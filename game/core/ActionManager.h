#pragma once

// The event hub: the lists through which the game's components reach each other. Each world has
// a hub of its own (EventHub); the members here read the one of the current world.
//
//   moneyChanged_ = ActionManager::MoneyChanged.Subscribe<&MoneyCounter::Refresh>(this);
//   ActionManager::ActiveIslandData.Assign(this, HandlerKey{1}, [island] { return island; });
//   ActionManager::MoneyChanged.Raise();
//   Island* island = ActionManager::ActiveIslandData.Ask();
//
// A query without an answer gives its neutral value; a handler whose owner is gone is skipped.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/World.h"
#include "game/core/EventHub.h"

namespace tessel {

// Raising an event or asking a query with the member's own parameter types, so that arguments
// convert (and braced values build) as they would on the member itself.
template <class Ref, class List>
class HubCalls;
template <class Ref, class... Args>
class HubCalls<Ref, Event<Args...>> {
public:
    void Raise(Args... args) const { Ref::Get().Raise(std::forward<Args>(args)...); }
};
template <class Ref, class R, class... Args>
class HubCalls<Ref, Query<R(Args...)>> {
public:
    R Ask(Args... args) const { return Ref::Get().Ask(std::forward<Args>(args)...); }
};

template <auto Member>
using HubMemberType = std::remove_reference_t<decltype(std::declval<EventHub&>().*Member)>;

// One member of the current world's hub, used as the member itself: `Get()` is the list.
template <auto Member>
class HubRef : public HubCalls<HubRef<Member>, HubMemberType<Member>> {
public:
    using Type = HubMemberType<Member>;

    static Type& Get() { return EventHub::Of(engine::World::Current()).*Member; }
    static Type& In(engine::World& world) { return EventHub::Of(world).*Member; }
    operator Type&() const { return Get(); }

    template <auto Method, class T>
    [[nodiscard]] auto Subscribe(T* owner) const {
        return Get().template Subscribe<Method>(owner);
    }
    template <class... A>
    [[nodiscard]] auto Subscribe(A&&... args) const {
        return Get().Subscribe(std::forward<A>(args)...);
    }
    template <auto Method, class T>
    void Unsubscribe(T* owner) const {
        Get().template Unsubscribe<Method>(owner);
    }
    template <class... A>
    void Unsubscribe(A&&... args) const {
        Get().Unsubscribe(std::forward<A>(args)...);
    }
    template <auto Method, class T>
    void Assign(T* owner) const {
        Get().template Assign<Method>(owner);
    }
    template <class... A>
    void Assign(A&&... args) const {
        Get().Assign(std::forward<A>(args)...);
    }
    template <class... A>
    int Add(A&&... args) const {
        return Get().Add(std::forward<A>(args)...);
    }
    void Remove(int id) const { Get().Remove(id); }
    void Clear() const { Get().Clear(); }
    std::size_t size() const { return Get().size(); }
    bool empty() const { return Get().empty(); }
    decltype(auto) handlers() const { return Get().handlers(); }
};

class ActionManager {
public:
    // There is no state per object, so creating one is ruled out.
    ActionManager() = delete;

    // The hub of the current world.
    static EventHub& Current() { return EventHub::Of(engine::World::Current()); }
    // Every member of the current world's hub, in declaration order (for emptying and inspection).
    static const HubRegistry& Members() { return Current().Members(); }
    // Empties every member of the current world's hub, whatever its kind.
    static void ClearActionManagerData();

    static constexpr HubRef<&EventHub::Example> Example{};
    static constexpr HubRef<&EventHub::OnPlantInteract> OnPlantInteract{};
    static constexpr HubRef<&EventHub::BuyButtonPressed> BuyButtonPressed{};
    static constexpr HubRef<&EventHub::SpawnFromPool> SpawnFromPool{};
    static constexpr HubRef<&EventHub::ReturnPool> ReturnPool{};
    static constexpr HubRef<&EventHub::PressedOnFieldButton> PressedOnFieldButton{};
    static constexpr HubRef<&EventHub::PressedUpFieldButton> PressedUpFieldButton{};
    static constexpr HubRef<&EventHub::OnDiggingSelected> OnDiggingSelected{};
    static constexpr HubRef<&EventHub::OnDiggingCompleted> OnDiggingCompleted{};
    static constexpr HubRef<&EventHub::OnDiscardDuringTutorial> OnDiscardDuringTutorial{};
    static constexpr HubRef<&EventHub::OnNewIslandActivated> OnNewIslandActivated{};
    static constexpr HubRef<&EventHub::MoneyChanged> MoneyChanged{};
    static constexpr HubRef<&EventHub::LevelChanged> LevelChanged{};
    static constexpr HubRef<&EventHub::MoneySpent> MoneySpent{};
    static constexpr HubRef<&EventHub::SetUpgradePanel> SetUpgradePanel{};
    static constexpr HubRef<&EventHub::ShowToastMessage> ShowToastMessage{};
    static constexpr HubRef<&EventHub::OnPlantButtonPurchased> OnPlantButtonPurchased{};
    static constexpr HubRef<&EventHub::OnActiveIslandChanged> OnActiveIslandChanged{};
    static constexpr HubRef<&EventHub::OnIslandUpgradeComplete> OnIslandUpgradeComplete{};
    static constexpr HubRef<&EventHub::OnDataUpdated> OnDataUpdated{};
    static constexpr HubRef<&EventHub::OnOfferRWActivated> OnOfferRWActivated{};
    static constexpr HubRef<&EventHub::OnOfferRWCompleted> OnOfferRWCompleted{};
    static constexpr HubRef<&EventHub::OnGridAreaPurchased> OnGridAreaPurchased{};
    static constexpr HubRef<&EventHub::OnFieldPlaced> OnFieldPlaced{};
    static constexpr HubRef<&EventHub::OnFieldPurchased> OnFieldPurchased{};
    static constexpr HubRef<&EventHub::OnTutorialComplete> OnTutorialComplete{};
    static constexpr HubRef<&EventHub::OnFieldLocated> OnFieldLocated{};
    static constexpr HubRef<&EventHub::CameraTouchInputStatus> CameraTouchInputStatus{};
    static constexpr HubRef<&EventHub::SetActiveUIPanel> SetActiveUIPanel{};
    static constexpr HubRef<&EventHub::OnUIPanelClosed> OnUIPanelClosed{};
    static constexpr HubRef<&EventHub::OnSelectedItemLeaved> OnSelectedItemLeaved{};
    static constexpr HubRef<&EventHub::HasActiveUIPanel> HasActiveUIPanel{};
    static constexpr HubRef<&EventHub::HasEmptySlot> HasEmptySlot{};
    static constexpr HubRef<&EventHub::HasAnySelectedField> HasAnySelectedField{};
    static constexpr HubRef<&EventHub::IsTutorialRunning> IsTutorialRunning{};
    static constexpr HubRef<&EventHub::AreTagsLocked> AreTagsLocked{};
    static constexpr HubRef<&EventHub::GetPurchasedAreas> GetPurchasedAreas{};
    static constexpr HubRef<&EventHub::IsPlantPurchased> IsPlantPurchased{};
    static constexpr HubRef<&EventHub::GetPlayGridController> GetPlayGridController{};
    static constexpr HubRef<&EventHub::GetPurchasedPlayGridControllers>
        GetPurchasedPlayGridControllers{};
    static constexpr HubRef<&EventHub::ActivePlayGridController> ActivePlayGridController{};
    static constexpr HubRef<&EventHub::GetIslandData> GetIslandData{};
    static constexpr HubRef<&EventHub::ActiveIslandData> ActiveIslandData{};
    static constexpr HubRef<&EventHub::IsMouseOverCollectable> IsMouseOverCollectable{};
    static constexpr HubRef<&EventHub::GameData> GameData{};
    static constexpr HubRef<&EventHub::IsCameraMoved> IsCameraMoved{};
    static constexpr HubRef<&EventHub::MouseHold> MouseHold{};
    static constexpr HubRef<&EventHub::IncomeMultiplier> IncomeMultiplier{};
};

}  // namespace tessel
