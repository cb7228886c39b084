/*
 * WriteOffers adds the offer panel's state and the boost timers to the "ui" object it is handed.
 * It looks up both kinds of object on each call and uses the first of each, and where none exists
 * its key is left out.
 */
#include "game/statedump/OfferStateKeys.h"

#include <vector>

#include "engine/core/World.h"
#include "game/offers/OfferTimer.h"
#include "game/offers/RWOfferPanel.h"
#include "game/persistence/PrefManager.h"
#include "game/statedump/StateDump.h"

namespace tessel {

namespace {

using Json = StateDump::Json;

void WriteOffers(Json& ui) {
    engine::World& world = engine::World::Current();
    std::vector<RWOfferPanel*> panels = world.FindObjectsOfType<RWOfferPanel>(true);
    if (!panels.empty()) {
        const RWOfferPanel* panel = panels.front();
        Json state = Json::object();
        state["open"] = panel->IsOpen();
        // A closed panel may still hold an earlier request, so the offer is written only while the
        // panel is open.
        state["offer"] = panel->IsOpen() ? Json(static_cast<int>(panel->RequestedOffer())) : Json();
        state["funnelIndex"] = PrefManager::OfferPanelIndex();
        ui["OfferPanelState"] = std::move(state);
    }
    std::vector<OfferTimer*> timers = world.FindObjectsOfType<OfferTimer>(true);
    if (!timers.empty()) {
        Json boosts = Json::array();
        // Each display gives one entry, running or not, in the order of the timer's own list.
        for (const OfferTimer::BoostDisplay& display : timers.front()->displays) {
            Json boost = Json::object();
            boost["offer"] = static_cast<int>(display.offer);
            boost["running"] = timers.front()->IsRunning(display.offer);
            boost["secondsLeft"] = timers.front()->SecondsLeft(display.offer);
            boosts.push_back(std::move(boost));
        }
        ui["BoostTimers"] = std::move(boosts);
    }
}

}  // namespace

void RegisterOfferStateKeys(StateDump& dump) {
    dump.SetUiElements("offers", WriteOffers);
}

}  // namespace tessel
