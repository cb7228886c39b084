/*
 * Plays the dig tool from button press to release and checks what it costs, what it removes and
 * what it leaves alone. Each test sets its remote values first, then builds the same two-piece
 * farm, because the scene loads inside that helper. Carrying and letting go are separate steps, so
 * a test can look at the farm or change the money between them. Results are read from the scene
 * dump, the pieces' materials, the player's dig mode and, after a dig, the saved island.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/AdScreenView.h"
#include "engine/input/SimulatedInput.h"
#include "game/fields/DigButtonController.h"
#include "game/fields/PlayerController.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "sdk/MediationSdk.h"
#include "sdk/RemoteConfig.h"
#include "tests/game/fields/PieceScene.h"

using namespace tessel;
using piece_test::Json;

namespace {

// A Corn bar on (13..16, 9) and a Tomato dot on (13, 7), then the dig tool.
class DigTest : public piece_test::PieceScene {
protected:
    // Members are initialised before this body runs, so `remote` already exists here and is
    // current before any scene loads.
    DigTest() { sdk::RemoteConfig::SetCurrent(remote); }

    // Money is set only after both drops, so the balance a test starts from is exactly `money`.
    // MoneyChanged is then raised by hand and one frame run before the test looks at the button.
    void PlaceTwoPieces(int money) {
        sdk::AdNetworkConfig::SetCurrent({sdk::AdFillMode::Fill, 7});
        LoadAndPlay();
        bar = Generate(FieldShape::I0, PoolType::Corn);
        DropOn(15, 9);
        dot = Generate(FieldShape::Dot, PoolType::Tomato);
        DropOn(13, 7);
        ASSERT_EQ(Pieces().size(), 2u);
        PrefManager::SetMoney(money);
        ActionManager::MoneyChanged.Raise();
        Frames(1);
    }
    engine::Vector2 DigButtonPoint() { return Point(Dump()["ui"]["DigButton"]["screen"]); }
    // Where the finger goes so that the pickaxe, held ahead of it, hangs over a piece's anchor.
    engine::Vector2 PickaxeOver(int x, int y) { return Point(Cell(x, y - 2)["screen"]); }
    // Takes the pickaxe out and carries it until it hangs over (x, y), keeping it there.
    void CarryPickaxeOver(int x, int y) {
        // The finger stops two rows below the target: for (14, 9) it ends on cell (14, 7).
        engine::SimulatedInput::Press(Feed(DigButtonPoint()));
        engine::SimulatedInput::Move(Feed(PickaxeOver(x, y)), 15);
        Frames(20);
    }
    // The 30 frames cover the pickaxe's swing as well as the dig, so callers see the finished
    // result.
    void LetGo() {
        engine::SimulatedInput::Release();
        Frames(30);
    }
    static sdk::MediationSdk& Network() { return *sdk::MediationSdk::Instance(); }
    Velmora::MaterialManager& Materials() {
        return *Velmora::FindManager<Velmora::MaterialManager>();
    }

    // Shared with RemoteConfig, so a value set through this pointer reaches the game's current
    // config.
    std::shared_ptr<sdk::LocalRemoteConfig> remote = std::make_shared<sdk::LocalRemoteConfig>();
    // Both stay null until PlaceTwoPieces fills them. Once the bar has been dug, tests read only
    // `dot`.
    FieldController* bar = nullptr;
    FieldController* dot = nullptr;
};

TEST_F(DigTest, DiggingAPieceWithExactlyThePriceFreesItsCellsAndRemovesOneRecord) {
    // The boundary case: 50 in hand against a price of 50 is enough and leaves 0.
    PlaceTwoPieces(50);
    EXPECT_EQ(Dump()["ui"]["DigButton"]["text"], "50$");
    CarryPickaxeOver(14, 9);
    EXPECT_TRUE(PlayerController::Instance()->DigMode());
    EXPECT_EQ(bar->CurrentMaterial(), Materials().FieldAlertMat()) << "marked under the pickaxe";
    engine::GameObject* pickaxe = DigButtonController::Instance->Pickaxe();
    EXPECT_TRUE(pickaxe->activeSelf());
    EXPECT_EQ(pickaxe->layer(), 0) << "drawn with the farm it hangs over";
    EXPECT_EQ(dot->CurrentMaterial(), Materials().FieldFadeMat());

    // Released by hand instead of through LetGo, to look in after 4 frames; the 26 that follow
    // make up the same 30.
    engine::SimulatedInput::Release();
    Frames(4);
    EXPECT_TRUE(pickaxe->activeSelf()) << "the pickaxe swings before it goes home";
    Frames(26);
    EXPECT_FALSE(PlayerController::Instance()->DigMode());
    Json dump = Dump();
    EXPECT_EQ(dump["money"], 0);
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0]["plant"], static_cast<int>(PoolType::Tomato));
    for (int x = 13; x <= 16; ++x)
        EXPECT_TRUE(Cell(x, 9)["empty"].get<bool>()) << x;
    EXPECT_EQ(dot->CurrentMaterial(), Materials().GetFieldMat(PoolType::Tomato))
        << "own look again";
    EXPECT_FALSE(DigButtonController::Instance->Pickaxe()->activeSelf()) << "back in the button";

    // The save is checked apart from the scene: one record gone, the bar's four cells no longer
    // filled, the dot's cell untouched.
    Json saved = SavedIsland();
    ASSERT_EQ(saved["locatedFields"].size(), 1u);
    EXPECT_EQ(saved["locatedFields"][0]["plantType"], static_cast<int>(PoolType::Tomato));
    for (int x = 13; x <= 16; ++x)
        EXPECT_FALSE(HasFilled(saved, x, 9)) << x;
    EXPECT_TRUE(HasFilled(saved, 13, 7));
}

TEST_F(DigTest, LettingGoOverNoPieceEndsDigModeWithoutACharge) {
    PlaceTwoPieces(80);
    // The finger rests on (15, 9), a cell of the bar, while the pickaxe hangs over empty (15, 11).
    // Nothing is dug, so it is the pickaxe's place that counts.
    CarryPickaxeOver(15, 11);
    LetGo();
    EXPECT_FALSE(PlayerController::Instance()->DigMode());
    EXPECT_EQ(Dump()["money"], 80);
    EXPECT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(bar->CurrentMaterial(), Materials().GetFieldMat(PoolType::Corn));
}

TEST_F(DigTest, WithTooLittleMoneyTheButtonOnlySaysSo) {
    // One short of the price of 50.
    PlaceTwoPieces(49);
    CarryPickaxeOver(14, 9);
    LetGo();
    Json dump = Dump();
    EXPECT_EQ(dump["toasts"], Json::array({"Not enough money"}));
    EXPECT_FALSE(PlayerController::Instance()->DigMode());
    EXPECT_EQ(dump["money"], 49);
    EXPECT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(bar->CurrentMaterial(), Materials().GetFieldMat(PoolType::Corn));
}

TEST_F(DigTest, MoneySpentWhileThePickaxeIsOutKeepsTheToolOutUntilItCanPay) {
    PlaceTwoPieces(50);
    CarryPickaxeOver(14, 9);
    // The tool came out with 50 in hand, so this drop shows that the money is checked again on
    // release.
    PrefManager::SetMoney(10);
    LetGo();
    EXPECT_TRUE(PlayerController::Instance()->DigMode()) << "the tool stays out";
    EXPECT_EQ(Pieces().size(), 2u);

    // 60 less the price of 50 leaves the 10 expected below.
    PrefManager::SetMoney(60);
    CarryPickaxeOver(14, 9);
    LetGo();
    EXPECT_FALSE(PlayerController::Instance()->DigMode());
    EXPECT_EQ(Dump()["money"], 10);
    EXPECT_EQ(Pieces().size(), 1u);
}

TEST_F(DigTest, TheAdvertisementVersionDigsForAFinishedVideoAndChargesNothing) {
    remote->Set("dig_button_rw_version", "true");
    // With no money at all, only the video can pay for the dig.
    PlaceTwoPieces(0);
    EXPECT_EQ(Dump()["ui"]["DigButton"]["text"], "") << "no price on the advertisement version";
    CarryPickaxeOver(14, 9);
    LetGo();
    EXPECT_FALSE(PlayerController::Instance()->DigMode()) << "dig mode ends at once";
    ASSERT_EQ(Network().openAd(), sdk::AdUnit::RewardedVideo);
    EXPECT_EQ(Pieces().size(), 2u) << "not before the video ends";

    // 31 seconds is long enough for the video to count as finished; the 2 seconds in the next test
    // are not.
    Advance(31.0f);
    TapUi(content::AdScreenView::kCloseButtonName);
    Frames(30);
    EXPECT_EQ(Dump()["money"], 0);
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(SavedIsland()["locatedFields"].size(), 1u);
}

TEST_F(DigTest, AVideoClosedEarlyDigsNothing) {
    remote->Set("dig_button_rw_version", "true");
    PlaceTwoPieces(0);
    CarryPickaxeOver(14, 9);
    LetGo();
    Advance(2.0f);
    TapUi(content::AdScreenView::kCloseButtonName);
    Frames(10);
    EXPECT_EQ(Dump()["toasts"], Json::array({"Ad is not completed!"}));
    EXPECT_EQ(Pieces().size(), 2u);
}

TEST_F(DigTest, TheButtonIgnoresPressesWhileAPieceIsDragged) {
    PlaceTwoPieces(100);
    // This third piece stays in its slot, ready to be dragged.
    Generate(FieldShape::Dot, PoolType::Wheat);
    engine::SimulatedInput::Press(Feed(SlotPoint()));
    engine::SimulatedInput::Move(Feed(AimAt(17, 9)), 10);
    Frames(12);
    EXPECT_FALSE(DigButtonController::Instance->active);
    EXPECT_FALSE(Dump()["ui"]["DigButton"]["interactable"].get<bool>());
    engine::SimulatedInput::Release();
    Frames(3);
    EXPECT_TRUE(DigButtonController::Instance->active);
}

TEST_F(DigTest, WithTheToolSwitchedOffTheButtonIsHiddenAndTheTriangleTileTakesItsPlace) {
    remote->Set("pickaxe_button_status", "false");
    PlaceTwoPieces(100);
    // The dump still gives a screen place for the hidden button, which the triangle tile's is
    // compared with.
    Json ui = Dump()["ui"];
    EXPECT_FALSE(ui["DigButton"]["visible"].get<bool>());
    EXPECT_EQ(ui["TriangleButton"]["screen"], ui["DigButton"]["screen"]) << "standing in its place";
}

}  // namespace
