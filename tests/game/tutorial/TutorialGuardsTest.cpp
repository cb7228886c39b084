// What keeps the first-run lessons on track: the controls a lesson does not use change nothing,
// every lesson shows its text and a hand beside what it points at, advertisements and offers wait
// for the end, and restarts at any lesson go on with it without handing out a piece twice.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/shop/SlotRoomMark.h"
#include "tests/game/tutorial/TutorialScene.h"

namespace tutorial_test {
namespace {

class TutorialGuardsTest : public TutorialScene {
protected:
    // Where an element of the interface stands, shown or hidden (script pixels).
    engine::Vector2 WhereIs(const std::string& name) {
        engine::RectTransform* rect = nullptr;
        for (engine::RectTransform* each : world->FindObjectsOfType<engine::RectTransform>(true)) {
            if (each->gameObject()->name() == name)
                rect = each;
        }
        if (rect == nullptr) {
            ADD_FAILURE() << name << " is not in the scene";
            return {};
        }
        engine::Rect box = engine::RectTransformUtility::ScreenRect(rect);
        return {box.x + box.width * 0.5f,
                static_cast<float>(engine::Screen::height()) - (box.y + box.height * 0.5f)};
    }
    // What a tap could change: the lesson, the pieces, the panels and the toasts (the money is
    // looked at on its own: the crops pay meanwhile).
    Json Fingerprint() {
        Json dump = Dump();
        Json ui = dump["ui"];
        return Json{{"step", dump["tutorial"]["step"]},
                    {"lesson", dump["tutorial"]["lesson"]},
                    {"shapes", Shapes()},
                    {"pieces", dump["islands"][0]["pieces"].size()},
                    {"uiLocked", dump["uiLocked"]},
                    {"upgrades", ui["UpgradePanel"]["visible"]},
                    {"settings", ui["SettingPanel"]["visible"]},
                    {"toasts", dump["toasts"].size()},
                    {"held", dump["held"]},
                    {"areas", AreaStates(dump)}};
    }
    static Json AreaStates(const Json& dump) {
        Json states = Json::array();
        for (const Json& area : dump["islands"][0]["areas"])
            states.push_back(area["state"]);
        return states;
    }
    static float Distance(const Json& a, const Json& b) {
        return std::hypot(a[0].get<float>() - b[0].get<float>(),
                          a[1].get<float>() - b[1].get<float>());
    }
};

// ---------------------------------------------------------------- locked controls

struct LockCase {
    const char* step;
    std::vector<std::string> locked;  // interface names, "slot N", or "tag N" (an area's price tag)
};

TEST_F(TutorialGuardsTest, EveryControlALessonDoesNotUseChangesNothing) {
    const std::vector<std::string> always = {"UpgradePanelButton", "SettingsButton", "DigButton",
                                             "TriangleButton"};
    const std::vector<LockCase> lessons = {
        {"placing", {"FieldBuyButton_Wheat", "slot 1", "slot 2", "tag 1"}},
        {"buying", {"slot 0", "slot 1", "slot 2", "tag 1"}},
        {"discarding", {"FieldBuyButton_Wheat", "slot 0", "tag 1"}},
        {"tapping", {"FieldBuyButton_Wheat", "slot 1", "slot 2", "tag 1"}},
        {"placingBought", {"FieldBuyButton_Wheat", "slot 1", "slot 2", "tag 1"}},
        {"area", {"FieldBuyButton_Wheat", "DiscardButton_0", "slot 0"}},
    };
    LoadAndPlay();
    // Where every control stands: as the dump shows it, or where it was last seen (the red
    // cross), or where its hidden rectangle lies (the upgrade and settings buttons).
    std::map<std::string, engine::Vector2> seen;
    auto pointOf = [this, &seen](const std::string& name) {
        Json dump = Dump();
        if (name.rfind("slot ", 0) == 0)
            return Point(dump["shop"][std::stoi(name.substr(5))]["screen"]);
        if (name.rfind("tag ", 0) == 0)
            return Point(dump["islands"][0]["areas"][std::stoi(name.substr(4))]["screen"]);
        if (dump["ui"].contains(name) && !dump["ui"][name]["screen"].is_null())
            seen[name] = Point(dump["ui"][name]["screen"]);
        if (seen.count(name) == 0)
            seen[name] = WhereIs(name);
        return seen[name];
    };

    for (const LockCase& lesson : lessons) {
        SCOPED_TRACE(lesson.step);
        for (int guard = 0; guard < 8 && Step() != lesson.step; ++guard) {
            if (Step() == "discarding") {
                Wait(0.6f);
                pointOf("DiscardButton_0");
            }
            FollowTheLesson();
        }
        ASSERT_EQ(Step(), lesson.step);
        Wait(0.6f);
        std::vector<std::string> locked = always;
        locked.insert(locked.end(), lesson.locked.begin(), lesson.locked.end());
        for (const std::string& control : locked) {
            SCOPED_TRACE(control);
            Json before = Fingerprint();
            int money = Money();
            Tap(pointOf(control));
            Frames(10);
            EXPECT_EQ(Fingerprint(), before);
            EXPECT_GE(Money(), money) << "nothing bought";
        }
    }
    FollowToTheEnd();
    EXPECT_EQ(Step(), "done");
    EXPECT_EQ(Dump()["islands"][0]["areas"][1]["state"], "open")
        << "the area lesson's own tag takes the tap";
    EXPECT_TRUE(Dump()["ui"]["UpgradePanelButton"]["visible"].get<bool>()) << "back at the end";
    EXPECT_TRUE(Dump()["ui"]["SettingsButton"]["interactable"].get<bool>());
    EXPECT_TRUE(Dump()["ui"]["DigButton"]["interactable"].get<bool>());
}

// ---------------------------------------------------------------- texts and hands

TEST_F(TutorialGuardsTest, EveryLessonSaysWhatToDoWithAHandOnScreenBesideItsTarget) {
    struct Expected {
        const char* step;
        const char* text;
        bool interfaceHand;
    };
    const std::vector<Expected> lessons = {
        {"placing", "Drag the piece onto the glowing cells", false},
        {"buying", "Tap the wheat to buy a new piece", true},
        {"discarding", "Tap the red cross to throw a piece away", false},
        {"tapping", "Tap a piece to turn it", false},
        {"placingBought", "Now drag it onto the glowing cells", false},
        {"area", "Tap the price tag to open more land", false},
    };
    LoadAndPlay();
    for (const Expected& lesson : lessons) {
        SCOPED_TRACE(lesson.step);
        for (int guard = 0; guard < 8 && Step() != lesson.step; ++guard)
            FollowTheLesson();
        ASSERT_EQ(Step(), lesson.step);
        // Looked at through the gesture: the hand moves in the drag lessons.
        for (float at : {0.6f, 0.7f, 0.7f}) {
            Wait(at);
            EXPECT_EQ(Instruction(), lesson.text);
            Json tutorial = Tutorial();
            std::string prefix = lesson.interfaceHand ? "uiHand" : "hand";
            Json tip = tutorial[prefix], end = tutorial[prefix + "End"],
                 target = tutorial[prefix + "Target"];
            ASSERT_FALSE(tip.is_null()) << "the fingertip is on screen";
            ASSERT_FALSE(end.is_null()) << "the whole hand is on screen";
            ASSERT_FALSE(target.is_null());
            EXPECT_GT(Distance(tip, target), 40.0f) << "beside its target, not on it";
            EXPECT_TRUE(tutorial[lesson.interfaceHand ? "hand" : "uiHand"].is_null())
                << "one hand at a time";
        }
    }
}

// ---------------------------------------------------------------- no "no room" marks

TEST_F(TutorialGuardsTest, NoPieceIsMarkedNoRoomWhileTheLessonsRun) {
    // Only the lesson's own cells take a piece: the pieces of later lessons must not look
    // refused, on a first run nor after a restart part-way.
    auto marked = [this] {
        std::vector<std::string> found;
        Json dump = Dump();
        for (const Json& slot : dump["shop"]) {
            if (slot["fitsSomewhere"].is_boolean() && !slot["fitsSomewhere"].get<bool>())
                found.push_back("slot " + std::to_string(slot["slot"].get<int>()));
        }
        for (tessel::SlotRoomMark* room : world->FindObjectsOfType<tessel::SlotRoomMark>(true)) {
            engine::GameObject* mark = room->mark.get();
            if (mark != nullptr && mark->activeInHierarchy())
                found.push_back("a shown mark");
        }
        return found;
    };
    LoadAndPlay();
    for (int guard = 0; guard < 16 && Step() != "done"; ++guard) {
        SCOPED_TRACE(Step() + " " + Tutorial()["lesson"].dump());
        Frames(2);
        EXPECT_EQ(marked(), std::vector<std::string>{});
        if (Step() == "placing" && Tutorial()["lesson"] == 2) {
            Restart();
            Frames(2);
            EXPECT_EQ(marked(), std::vector<std::string>{}) << "after a restart";
        }
        FollowTheLesson();
    }
    ASSERT_EQ(Step(), "done");
}

// ---------------------------------------------------------------- nothing interrupts

struct InterruptionCase {
    const char* name;
    const char* key;  // the remote value that brings it on soon
    bool interstitial;
};

class TutorialInterruptionTest : public TutorialGuardsTest,
                                 public ::testing::WithParamInterface<InterruptionCase> {
protected:
    bool Came() {
        Json dump = Dump();
        if (GetParam().interstitial)
            return dump["ads"]["interstitialsShown"].get<int>() > 0;
        return dump["ui"]["OfferPanelState"]["open"].get<bool>();
    }
};

TEST_P(TutorialInterruptionTest, WhatFallsDueDuringTheLessonsComesAWholeIntervalAfterTheirEnd) {
    const InterruptionCase& c = GetParam();
    remote->Set(c.key, "20");
    if (c.interstitial)
        remote->Set("inter_toggle", "true");
    LoadAndPlay();
    // A slow learner: longer than the interval on every lesson.
    for (int guard = 0; guard < 16 && Step() != "done"; ++guard) {
        // (The area lesson ends by itself after a few seconds.)
        Wait(Step() == "area" ? 3.0f : 25.0f);
        EXPECT_FALSE(Came()) << "during " << Step();
        EXPECT_FALSE(Dump()["uiLocked"].get<bool>()) << "during " << Step();
        FollowTheLesson();
    }
    ASSERT_EQ(Step(), "done");
    Wait(18.0f);
    EXPECT_FALSE(Came()) << "not sooner than its own interval after the end";
    Wait(4.0f);
    EXPECT_TRUE(Came()) << "it does come once the interval after the end is over";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TutorialInterruptionTest,
    ::testing::Values(InterruptionCase{"Interstitial", "interstitial_first_timeout", true},
                      InterruptionCase{"TimedOffer", "first_offer_activate_time", false}),
    [](const ::testing::TestParamInfo<InterruptionCase>& info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------- restarts

class TutorialRestartTest : public TutorialGuardsTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialRestartTest, RestartsAtEveryLessonGoOnWithItAndHandOutNoPieceTwice) {
    const int restarts = GetParam();
    LoadAndPlay();
    std::vector<std::string> taught;
    for (int guard = 0; guard < 16 && Step() != "done"; ++guard) {
        std::string step = Step();
        Json lesson = Tutorial()["lesson"];
        int pieces = PiecesOnFarm() + PiecesInShop();
        Frames(2);
        for (int r = 0; r < restarts; ++r) {
            SCOPED_TRACE(step + ", restart " + std::to_string(r + 1));
            int money = Money();
            Restart();
            EXPECT_EQ(Step(), step) << "the interrupted lesson goes on";
            EXPECT_EQ(Tutorial()["lesson"], lesson);
            EXPECT_EQ(PiecesOnFarm() + PiecesInShop(), pieces) << "no piece given twice";
            // Not set back to the lessons' first 100 (a crop may land meanwhile).
            EXPECT_NEAR(Money(), money, 6);
        }
        if (taught.empty() || taught.back() != step)
            taught.push_back(step);
        FollowTheLesson();
    }
    EXPECT_EQ(Step(), "done");
    EXPECT_EQ(taught, (std::vector<std::string>{"placing", "buying", "discarding", "buying",
                                                "tapping", "placingBought", "area"}));
    EXPECT_EQ(PiecesOnFarm(), 4) << "three lesson pieces and the bought one";
    EXPECT_EQ(PiecesInShop(), 0);
    EXPECT_TRUE(Dump()["toasts"].empty()) << "nothing refused on the way";
}

INSTANTIATE_TEST_SUITE_P(OnceAndThriceInARow, TutorialRestartTest, ::testing::Values(1, 3));

}  // namespace
}  // namespace tutorial_test
