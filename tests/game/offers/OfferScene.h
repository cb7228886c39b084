#pragma once

// The real Main scene with its offer card: the timed offers of the rotation, the offline
// earnings offer, the discard and triangle offers and the boosts' countdowns, played through
// the card's buttons and the simulated advertisement network.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/ActionManager.h"
#include "game/persistence/PrefManager.h"
#include "sdk/AnalyticsLog.h"
#include "tests/game/shop/ShopScene.h"

namespace offer_test {

using Json = tessel::StateDump::Json;

class OfferScene : public shop_test::ShopScene {
protected:
    ~OfferScene() override { tessel::PrefManager::SetClock(nullptr); }

    // Long stretches in coarse frames (the offer timers count seconds, not frames).
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f)
            world->Step(0.25f);
    }
    Json Ui(const std::string& name) { return Dump()["ui"][name]; }
    Json PanelState() { return Ui("OfferPanelState"); }
    bool PanelOpen() { return PanelState()["open"].get<bool>(); }
    // The offer on the card, -1 while it is closed.
    int ShownOffer() {
        Json state = PanelState();
        return state["open"].get<bool>() ? state["offer"].get<int>() : -1;
    }
    Json Boost(tessel::OfferType offer) {
        for (const Json& boost : Ui("BoostTimers")) {
            if (boost["offer"] == static_cast<int>(offer))
                return boost;
        }
        return Json();
    }
    // Plays the video on the card's button to the end or closes it early.
    void Accept(bool toTheEnd = true) {
        TapUi("OfferRWButton");
        Run(toTheEnd ? 6.0f : 1.0f);
        TapUi("AdCloseButton");
        Frames(4);
    }
    void Decline() {
        Run(3.5f);  // the decline button shows up after its delay
        TapUi("NoThanksButton");
        Frames(4);
    }
    static int OfferEvents(const std::string& offer, bool accepted) {
        int n = 0;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().CallsOf("social")) {
            if (call.event == "offer_activated" && call.params.at("offer_name") == offer &&
                call.params.at("is_accepted") == (accepted ? "True" : "False"))
                ++n;
        }
        return n;
    }
    // The device clock stands still at `now` from here on.
    static void SetClock(std::chrono::system_clock::time_point now) {
        tessel::PrefManager::SetClock([now] { return now; });
    }
};

}  // namespace offer_test
