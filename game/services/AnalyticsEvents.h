#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"
#include "game/core/GameEnums.h"
#include "game/framework/ILevelAnalytics.h"

namespace tessel {

// Every analytics event of the game: the name, the parameters and the guard of each, sent to the
// social SDK, the publisher's analytics and (for level milestones) the attribution service. The
// gameplay components decide when an event is due and pass the values; the level number is the
// "Level" preference and the level id the name of the active island.
//
// One live instance survives scene reloads; a copy made by a later scene load removes itself.
class AnalyticsEvents : public engine::Behaviour, public Velmora::ILevelAnalytics {
public:
    // The live instance, or nullptr.
    static AnalyticsEvents* Instance() { return instance.get(); }

    void Awake() override;

    void Start_level_Event() override;
    void Completed_level_Event() override;
    void Fail_level_Event() override;
    // Raises the level by one, then reports its completion.
    void TileCompleteLevelEvent();
    // "cash_spent" for a negative change, else "cash_earned"; nothing for 0 or source none.
    void MoneyTransactionEvent(int changeAmount, int finalAmount, EventMessageType source);
    void UpgradeButtonEvent(EventMessageType buttonType, int upgradeLevel, IslandType island);
    void AreaUnlockedEvent(EventMessageType areaName, IslandType island);
    // "rw_button_tapped" with the flag set, else "button_tapped".
    void ButtonEvent(EventMessageType buttonType, bool isRewardedAd, EventMessageType source);
    void DiscardButtonEvent(EventMessageType buttonType);
    void IslandUnlockedEvent(IslandType island);
    void OfferActivationEvent(EventMessageType offer, bool accepted);
    void FieldBuyEvent(EventMessageType item, IslandType island);
    // "pickaxe_button" for dig_button, "triangle_tile_button" for triangle_tile_button only.
    void SpecialButtonEvent(EventMessageType buttonType);
    // An advertisement status, sent for the ad gateway: a custom event named after the status.
    static void AdvertisementEvent(AdvertisementEventStatus status);

    // The level id of the events: the name of the active island, empty when there is none.
    static std::string_view LevelId();

private:
    static inline engine::WorldRef<AnalyticsEvents> instance;
};

}  // namespace tessel
