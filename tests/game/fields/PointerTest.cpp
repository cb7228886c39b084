/*
 * Checks what the player's pointer and the state around it tell the rest of the game: when a
 * waiting interstitial is asked for, how the income boost changes the multiplier, when open panels
 * lock the farm and what is reported about a held piece. Most tests talk to the game through
 * ActionManager, raising its events and asking its queries, and compare the answers with the dump.
 * Remote settings are written before LoadAndPlay so that the scene starts with them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/input/SimulatedInput.h"
#include "engine/render/MeshRenderer.h"
#include "game/fields/PlayerController.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/MediationSdk.h"
#include "sdk/RemoteConfig.h"
#include "tests/game/fields/PieceScene.h"

using namespace tessel;
using piece_test::Json;

namespace {

// Gives every test its own remote configuration, so values set by one test do not reach the next.
class PointerTest : public piece_test::PieceScene {
protected:
    // Members are initialised before this body runs, so remote already holds an object although it
    // is declared last. The test keeps its share of the pointer and can go on setting values.
    PointerTest() { sdk::RemoteConfig::SetCurrent(remote); }
    // Long stretches in coarse frames.
    void Run(float seconds) {
        // A quarter is exact in binary, so the steps add up without drift: Run(70) makes 280 of
        // them. A length that is no multiple of 0.25 is rounded up to the next step.
        for (float t = 0.0f; t < seconds; t += 0.25f)
            world->Step(0.25f);
    }
    static int Interstitials() { return sdk::MediationSdk::Instance()->interstitialsShown(); }

    std::shared_ptr<sdk::LocalRemoteConfig> remote = std::make_shared<sdk::LocalRemoteConfig>();
};

TEST_F(PointerTest, TheFirstTouchOfTheIslandAsksForTheWaitingInterstitialButTheShopDoesNot) {
    remote->Set("inter_wait_for_input", "true");
    sdk::AdNetworkConfig::SetCurrent({sdk::AdFillMode::Fill, 7});
    LoadAndPlay();
    Generate(FieldShape::Dot, PoolType::Wheat);
    // The interstitial has to be due by now, or the zero counts that follow would prove nothing.
    // The last tap confirms it by showing one without further waiting.
    Run(70.0f);
    ASSERT_EQ(Interstitials(), 0) << "it waits for a touch";

    Tap(SlotPoint());
    Tap(Dump()["ui"]["DigButton"]["screen"]);
    TapUi("FieldBuyButton_Wheat");
    Frames(10);
    EXPECT_EQ(Interstitials(), 0) << "the shop and the interface never ask";

    // The same kind of tap as before, but on open farm land; only the place touched makes the
    // difference.
    Tap(Cell(15, 9)["screen"]);
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(PointerTest, TheIncomeMultiplierFollowsTheIncomeBoost) {
    remote->Set("income_offer_multiplier", "3");
    LoadAndPlay();
    // The configured 3 is not applied at the start. The multiplier stays 1 until the income boost
    // is activated and returns to 1 when that offer completes.
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1);
    ActionManager::OnOfferRWActivated.Raise(OfferType::IncrementSpeed);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1) << "another offer changes nothing";
    ActionManager::OnOfferRWActivated.Raise(OfferType::IncomeBoost);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 3);
    ActionManager::OnOfferRWCompleted.Raise(OfferType::IncomeBoost);
    EXPECT_EQ(ActionManager::IncomeMultiplier.Ask(), 1);
}

TEST_F(PointerTest, AFullScreenPanelLocksTheCameraAndItsClosingIsAnnounced) {
    engine::Subscriptions subscriptions;
    LoadAndPlay();
    // Counting the announcements, instead of setting a flag, also catches a close that is reported
    // twice.
    int closed = 0;
    subscriptions +=
        ActionManager::OnUIPanelClosed.Subscribe(nullptr, HandlerKey{3}, [&closed] { ++closed; });
    ActionManager::SetActiveUIPanel.Raise(true);
    EXPECT_TRUE(ActionManager::HasActiveUIPanel.Ask());
    EXPECT_TRUE(Dump()["uiLocked"].get<bool>());
    EXPECT_EQ(closed, 0);
    ActionManager::SetActiveUIPanel.Raise(false);
    EXPECT_FALSE(ActionManager::HasActiveUIPanel.Ask());
    EXPECT_EQ(closed, 1);
}

// A panel opened over another (the offer over the settings, say): closing the top one leaves
// the farm locked; only the last close unlocks it and is announced.
TEST_F(PointerTest, PanelsOverEachOtherAreCountedUntilTheLastCloses) {
    engine::Subscriptions subscriptions;
    LoadAndPlay();
    int closed = 0;
    subscriptions +=
        ActionManager::OnUIPanelClosed.Subscribe(nullptr, HandlerKey{3}, [&closed] { ++closed; });
    ActionManager::SetActiveUIPanel.Raise(true);
    ActionManager::SetActiveUIPanel.Raise(true);
    // Two panels were opened, so this close brings the count from 2 to 1 and the lock has to stay.
    // The next one reaches 0, which unlocks the farm and makes the single announcement.
    ActionManager::SetActiveUIPanel.Raise(false);
    EXPECT_TRUE(ActionManager::HasActiveUIPanel.Ask()) << "one is still open";
    EXPECT_TRUE(Dump()["uiLocked"].get<bool>());
    EXPECT_EQ(closed, 0);
    ActionManager::SetActiveUIPanel.Raise(false);
    EXPECT_FALSE(ActionManager::HasActiveUIPanel.Ask());
    EXPECT_EQ(closed, 1);
    ActionManager::SetActiveUIPanel.Raise(false);
    EXPECT_FALSE(ActionManager::HasActiveUIPanel.Ask())
        << "a close too many does not go below none";
    // Opening once more proves the count stopped at 0. Had the extra close taken it to -1, this
    // would only bring it back to 0 and no panel would be reported.
    ActionManager::SetActiveUIPanel.Raise(true);
    EXPECT_TRUE(ActionManager::HasActiveUIPanel.Ask());
}

TEST_F(PointerTest, WhileHeldThePieceAnswersTheQueriesAndOverTheShopItShrinksOntoTheShopLayer) {
    LoadAndPlay();
    FieldController* field = Generate(FieldShape::Dot, PoolType::Wheat);
    // Despite its name the query answers with the held piece itself, or null when nothing is held.
    EXPECT_EQ(ActionManager::HasAnySelectedField.Ask(), nullptr);
    engine::SimulatedInput::Press(Feed(SlotPoint()));
    // Stops over the second slot with the finger still down, since size and layer depend on where
    // the piece is being carried.
    engine::SimulatedInput::Move(Feed(Point(Dump()["shop"][1]["screen"])), 8);
    Frames(10);
    EXPECT_EQ(ActionManager::HasAnySelectedField.Ask(), field);
    EXPECT_TRUE(ActionManager::MouseHold.Ask());
    EXPECT_FLOAT_EQ(field->transform()->localScale().x, 0.1f) << "slot size over the shop";
    EXPECT_EQ(field->FieldMeshRenderer()->gameObject()->layer(),
              engine::LayerMask::NameToLayer("SecondCameraRender"));

    engine::SimulatedInput::Move(Feed(AimAt(15, 9)), 8);
    Frames(10);
    // Both changes have to be undone on leaving the shop, or the piece would be drawn tiny and on
    // the wrong layer over the farm.
    EXPECT_FLOAT_EQ(field->transform()->localScale().x, 1.0f);
    EXPECT_EQ(field->FieldMeshRenderer()->gameObject()->layer(), 0) << "drawn with the farm";
    engine::SimulatedInput::Release();
    Frames(3);
    EXPECT_FALSE(ActionManager::MouseHold.Ask());
    EXPECT_EQ(ActionManager::HasAnySelectedField.Ask(), nullptr);
}

TEST_F(PointerTest, AMirroredMeshKeepsItsMirroringWhenScaled) {
    LoadAndPlay();
    FieldController* field = Generate(FieldShape::Dot, PoolType::Wheat);
    engine::Transform* mesh = field->FieldMeshRenderer()->transform();
    // A negative x scale is what mirrors a mesh. Writing (2, 2, 2) over it directly would flip the
    // mesh back, so SetMeshScale has to carry the sign over: x goes from -1 to -2, while y and z
    // become 2.
    mesh->SetLocalScale({-1.0f, 1.0f, 1.0f});
    field->SetMeshScale({2.0f, 2.0f, 2.0f});
    EXPECT_EQ(mesh->localScale(), engine::Vector3(-2.0f, 2.0f, 2.0f));
}

}  // namespace
