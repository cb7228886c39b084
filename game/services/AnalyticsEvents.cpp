/*
 * Builds each analytics event once and passes it to the services that take it. Most methods check
 * their arguments, turn enum values into names and send through Social and then Custom, while the
 * level milestones and money changes call the publisher's dedicated functions instead. The level
 * comes from PrefManager and the level id from the active island, both read at the moment of
 * sending, so game state must be up to date before an event method is called. Advertisement
 * statuses go through a static method and need no live instance.
 */
#include "game/services/AnalyticsEvents.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/ActionManager.h"
#include "game/framework/Log.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AnalyticsSettings.h"
#include "sdk/AttributionSdk.h"
#include "sdk/PublisherAnalytics.h"
#include "sdk/SocialSdk.h"

namespace tessel {

namespace {

// Enum names go out as report data, so renaming an enumerator changes what is reported. The view
// is kept across both sends, so EnumName has to return text that outlives its own call.
template <class E>
std::string_view NameOf(E value) {
    return EnumName(value);
}

// Adds nothing of its own: an event that should carry the level here must list it among its
// parameters.
void Social(std::string_view eventName, const sdk::SocialParameters& parameters) {
    sdk::SocialSdk::Current().LogAppEvent(eventName, parameters);
}

// Passes the level as a separate argument, which is why the lists given to Custom omit the "level"
// entry that several Social lists contain.
void Custom(std::string_view eventName, const sdk::PublisherParameters& parameters) {
    sdk::PublisherAnalytics::Current().CustomEvent(eventName, PrefManager::GetLevel(), parameters);
}

long long Level() {
    return PrefManager::GetLevel();
}

}  // namespace

void AnalyticsEvents::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (instance.get() == nullptr) {
        instance = this;
    } else if (instance.get() != this) {
        engine::Object::Destroy(gameObject());
    }
    // Reached by a copy as well as by the live instance, so Init can run more than once in a
    // session.
    sdk::SocialSdk::Current().Init();
}

std::string_view AnalyticsEvents::LevelId() {
    const Island* island = ActionManager::ActiveIslandData.Ask();
    return island == nullptr ? std::string_view() : NameOf(island->islandType);
}

void AnalyticsEvents::Start_level_Event() {
    // Read once, so that every service is told the same level.
    const int level = PrefManager::GetLevel();
    Social("started_level", {{"level", level}});
    sdk::PublisherAnalytics::Current().LevelStarted(level);
    Velmora::Log::Message("Start Level Event", Velmora::Log::Colors::yellow);
    // The token is empty except at the milestones, so starting level 20 also sends an attribution
    // event and starting level 21 does not.
    std::string_view token = AnalyticsSettings::Current().AttributionToken(level);
    if (!token.empty())
        sdk::AttributionSdk::Current().TrackEvent(token);
}

void AnalyticsEvents::Completed_level_Event() {
    const int level = PrefManager::GetLevel();
    Social("completed_level", {{"level", level}});
    sdk::PublisherAnalytics::Current().LevelCompleted(level);
    Velmora::Log::Message("completed_level", Velmora::Log::Colors::green);
}

void AnalyticsEvents::Fail_level_Event() {
    const int level = PrefManager::GetLevel();
    Social("fail_level", {{"level", level}});
    sdk::PublisherAnalytics::Current().LevelFailed(level);
    Velmora::Log::Message("GameFail Event", Velmora::Log::Colors::red);
}

// The order matters, because Completed_level_Event reads the stored level: from level 7 this
// stores 8 and reports 8 as completed. Calling Completed_level_Event directly reports the stored
// level without raising it.
void AnalyticsEvents::TileCompleteLevelEvent() {
    PrefManager::IncrementLevel();
    Completed_level_Event();
}

void AnalyticsEvents::MoneyTransactionEvent(int changeAmount, int finalAmount,
                                            EventMessageType source) {
    if (changeAmount == 0 || source == EventMessageType::none)
        return;
    // The name gives the direction, yet the amount keeps its sign: spending 50 down to 150 is sent
    // as "cash_spent" with change_amount -50 and final_amount 150.
    const std::string_view eventName = changeAmount < 0 ? "cash_spent" : "cash_earned";
    const std::string_view sourceName = NameOf(source);
    const int level = PrefManager::GetLevel();
    Social(eventName, {{"level", level},
                       {"change_amount", changeAmount},
                       {"final_amount", finalAmount},
                       {"source", sourceName}});
    sdk::PublisherAnalytics::Current().Transaction(eventName, level, changeAmount, finalAmount,
                                                   sourceName);
    // Often, in a busy farm: the diagnostic line is made only when it is shown.
    if (engine::Debug::InfoLinesShown())
        Velmora::Log::Message(
            "money transaction event sent => eventName : " + std::string(eventName) +
            " changeAmount : " + std::to_string(changeAmount));
}

void AnalyticsEvents::UpgradeButtonEvent(EventMessageType buttonType, int upgradeLevel,
                                         IslandType island) {
    if (buttonType == EventMessageType::none)
        return;
    const std::string_view button = NameOf(buttonType);
    // The level is sent as text, so 3 becomes "3". The string is a named local so that it lives
    // through both sends.
    const std::string upgrade = std::to_string(upgradeLevel);
    Social("upgrade_button_event",
           {{"level", Level()}, {"button_name", button}, {"upgrade_level", upgrade}});
    // The island goes only to the publisher's analytics; the social event above has no such entry.
    Custom("upgrade_button_event",
           {{"button_name", button}, {"island", NameOf(island)}, {"upgrade_level", upgrade}});
}

void AnalyticsEvents::AreaUnlockedEvent(EventMessageType areaName, IslandType island) {
    if (areaName == EventMessageType::none)
        return;
    const std::string_view area = NameOf(areaName);
    const std::string_view islandName = NameOf(island);
    Social("area_unlocked", {{"level", Level()}, {"area_name", area}, {"island", islandName}});
    Custom("area_unlocked", {{"area_name", area}, {"island", islandName}});
}

void AnalyticsEvents::ButtonEvent(EventMessageType buttonType, bool isRewardedAd,
                                  EventMessageType source) {
    // Only the button is checked. A source of none does not hold the event back and is sent under
    // its own name.
    if (buttonType == EventMessageType::none)
        return;
    const char* eventName = isRewardedAd ? "rw_button_tapped" : "button_tapped";
    const std::string_view button = NameOf(buttonType);
    const std::string_view sourceName = NameOf(source);
    // Asked once, so both services get the same island even though two separate calls are made.
    const std::string_view levelId = LevelId();
    Social(eventName, {{"button_name", button}, {"source", sourceName}, {"level_id", levelId}});
    Custom(eventName, {{"button_name", button}, {"source", sourceName}, {"level_id", levelId}});
}

// Unlike ButtonEvent it has no guard, so a button type of none is reported too.
void AnalyticsEvents::DiscardButtonEvent(EventMessageType buttonType) {
    const std::string_view button = NameOf(buttonType);
    const std::string_view levelId = LevelId();
    Social("discard_button_click", {{"button_name", button}, {"level_id", levelId}});
    Custom("discard_button_click", {{"button_name", button}, {"level_id", levelId}});
}

void AnalyticsEvents::IslandUnlockedEvent(IslandType island) {
    // Two islands are involved: island_name is the one just unlocked, level_id the one active at
    // that moment.
    const std::string_view islandName = NameOf(island);
    const std::string_view levelId = LevelId();
    Social("island_unlocked", {{"island_name", islandName}, {"level_id", levelId}});
    Custom("island_unlocked", {{"island_name", islandName}, {"level_id", levelId}});
}

void AnalyticsEvents::OfferActivationEvent(EventMessageType offer, bool accepted) {
    const std::string_view offerName = NameOf(offer);
    // Sent as the words "True" and "False" rather than as a boolean, so reports have to compare
    // text.
    const std::string_view acceptedText = accepted ? "True" : "False";
    const std::string_view levelId = LevelId();
    Social("offer_activated",
           {{"offer_name", offerName}, {"is_accepted", acceptedText}, {"level_id", levelId}});
    Custom("offer_activated",
           {{"offer_name", offerName}, {"is_accepted", acceptedText}, {"level_id", levelId}});
}

void AnalyticsEvents::FieldBuyEvent(EventMessageType item, IslandType island) {
    // Stops purchases that have no event name of their own from being reported.
    if (item == EventMessageType::none)
        return;
    const std::string_view field = NameOf(item);
    const std::string_view islandName = NameOf(island);
    Social("field_purchased",
           {{"level", Level()}, {"field_name", field}, {"belonging_island", islandName}});
    Custom("field_purchased", {{"field_name", field}, {"belonging_island", islandName}});
}

void AnalyticsEvents::SpecialButtonEvent(EventMessageType buttonType) {
    // Every path below either sets the name or returns, so the sends never see nullptr. The names
    // are literals, so "pickaxe_button" does not follow the enumerator dig_button, and a further
    // button needs its own branch.
    const char* eventName = nullptr;
    if (buttonType == EventMessageType::dig_button) {
        eventName = "pickaxe_button";
    } else if (buttonType == EventMessageType::triangle_tile_button) {
        eventName = "triangle_tile_button";
    } else {
        return;
    }
    const std::string_view levelId = LevelId();
    Social(eventName, {{"level_id", levelId}});
    Custom(eventName, {{"level_id", levelId}});
}

// The status name is the event name itself: banner_ad_tapped is sent as "banner_ad_tapped". Only
// the publisher's analytics receives it, with the level that Custom adds.
void AnalyticsEvents::AdvertisementEvent(AdvertisementEventStatus status) {
    Custom(NameOf(status), {{"level_id", ""}});
}

}  // namespace tessel
