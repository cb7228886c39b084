/*
 * Plays the farm with its real scene and checks the mill's arm, the plants it sweeps, upgrades,
 * and the flight of earned money. The arm turns through laps, and its state moves on from Seed to
 * Water to Harvest at the end of each; a plant it touches grows only if both are in the same
 * state. Tests write money and saves first, then Load, then fetch the mill and plants, since
 * loading builds new ones. Time passes only through Frames and Advance, at 60 frames a second, so
 * expected moments can be worked out from the lap time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/MillTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/farming/IPlant.h"
#include "game/farming/MillController.h"
#include "game/farming/MoneyFlyManager.h"
#include "game/farming/PlantController.h"
#include "game/fields/FieldTri.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/PrefabManager.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/grid/TriGrid.h"
#include "game/persistence/PrefManager.h"
#include "game/tuning/FarmMillSettings.h"
#include "sdk/AnalyticsLog.h"
#include "tests/game/grid/IslandScene.h"

using namespace tessel;

namespace {

class FarmingSceneTest : public island_test::IslandScene {
protected:
    PlayGridController* Island(IslandType type = IslandType::Island1) const {
        return ActionManager::GetPlayGridController.Ask(type);
    }
    // Null when the island has no mill object. The island itself must exist, so a scene has to be
    // loaded first.
    MillController* Mill(IslandType type = IslandType::Island1) const {
        engine::GameObject* mill = Island(type)->milGO.get();
        return mill != nullptr ? mill->GetComponent<MillController>() : nullptr;
    }
    // The open cell of a ring (1 = the start cells) nearest to or farthest from the mill.
    GridCell* CellInRing(int ring, bool farthest = false) const {
        PlayGridController* island = Island();
        engine::Vector3 centre = island->transform()->position();
        // Measured on the ground plane only; differences in height do not count.
        auto distance = [&centre](GridCell* cell) {
            engine::Vector3 d = cell->transform()->position() - centre;
            return std::sqrt(d.x * d.x + d.z * d.z);
        };
        // Stays null when the ring has no active cell, so callers that are not sure of the ring
        // check the result.
        GridCell* best = nullptr;
        for (GridCell* cell : island->cells) {
            if (TriGrid::RingOf(cell->transform()->position() - centre, {}) != ring ||
                !cell->IsActive())
                continue;
            if (best == nullptr ||
                (farthest ? distance(cell) > distance(best) : distance(cell) < distance(best)))
                best = cell;
        }
        return best;
    }
    // A one-triangle piece of `plant` standing on `cell`, its plant activated as placing does.
    PlantController* PlantOn(GridCell* cell, int sellPrice, PoolType plant = PoolType::Wheat) {
        auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
        // The piece has to be the triangle that points the same way as its cell.
        FieldShape shape = cell->direction == TriDirection::Up ? FieldShape::Dot : FieldShape::DotR;
        engine::GameObject* piece = prefabs->GetField(shape, nullptr);
        piece->transform()->SetPosition(cell->transform()->position());
        auto* spot = piece->GetComponentInChildren<PlantController>(true);
        // Comes after the piece has been moved, because activating looks up the cell below it and
        // takes that cell's income multiplier.
        spot->ActivatePlant(Island(), plant, sellPrice, GrowthState::Seed);
        return spot;
    }
    // Asked anew each time, as upgrades change it.
    float Lap() const { return Mill()->LapTime(); }
    int SoldCoins() const {
        int count = 0;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().CallsOf("publisher")) {
            if (call.event == "cash_earned")
                ++count;
        }
        return count;
    }
};

TEST_F(FarmingSceneTest, APlantUnderTheArmGrowsOverThreeLapsAndPaysWhenItsCoinArrives) {
    Load();
    GridCell* cell = CellInRing(2);
    ASSERT_NE(cell, nullptr);
    PlantController* plant = PlantOn(cell, 5);
    EXPECT_FLOAT_EQ(plant->incomeMultiplier, cell->incomeMultiplier) << "the cell below is found";
    // The conversion drops the fraction: a price of 5 on a cell with multiplier 1.5 pays 7, not
    // 7.5.
    int expected = static_cast<int>(5 * cell->incomeMultiplier);

    std::vector<GrowthState> seen{plant->CurrentState()};
    int paidAt = -1;
    float lap = Lap();
    // Three laps and two more seconds for the coin to land. With a lap of 5 seconds that is 17
    // seconds, or 1020 frames.
    for (int frame = 0; frame < static_cast<int>((3 * lap + 2.0f) * 60); ++frame) {
        Frames(1);
        // Stops at four entries, because the spare two seconds reach into a fourth lap, in which
        // the plant may grow again.
        if (plant->CurrentState() != seen.back() && seen.size() < 4)
            seen.push_back(plant->CurrentState());
        // Keeps only the first frame with money in it; -1 stands for not paid yet.
        if (paidAt < 0 && PrefManager::GetMoney() > 0)
            paidAt = frame;
    }
    EXPECT_EQ(seen, (std::vector<GrowthState>{GrowthState::Seed, GrowthState::Water,
                                              GrowthState::Harvest, GrowthState::Seed}));
    EXPECT_EQ(PrefManager::GetMoney(), expected) << "sell price times the cell's multiplier";
    // The harvest belongs to the third lap, so with a lap of 5 seconds no money may come before
    // frame 600.
    EXPECT_GT(paidAt, static_cast<int>(2 * lap * 60)) << "paid on the coin's arrival";
}

// A plant grows only while the arm is in the plant's own state: one that starts in Water waits
// out the arm's Seed lap, one in Harvest waits out two.
TEST_F(FarmingSceneTest, APlantGrowsOnlyInTheLapOfItsOwnState) {
    struct Case {
        GrowthState start;
        int growsInLap;  // 1 = the first lap, in which the arm is in Seed
        GrowthState after;
    };
    const Case cases[] = {{GrowthState::Seed, 1, GrowthState::Water},
                          {GrowthState::Water, 2, GrowthState::Harvest},
                          {GrowthState::Harvest, 3, GrowthState::Seed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.start));
        // Loads again for every case, so that the arm starts its Seed lap from the beginning each
        // time.
        Load();
        ASSERT_EQ(Mill()->millState, GrowthState::Seed);
        PlantController* plant = PlantOn(CellInRing(2), 5);
        // Placing always begins in Seed, so the starting state of the case is set afterwards.
        plant->SetCurrentState(c.start);
        float lap = Lap();
        int frame = 0;
        // Runs half a second past the third lap. A plant that never grows leaves the loop with its
        // old state and fails the check below.
        for (; frame < static_cast<int>(3 * lap * 60) + 30; ++frame) {
            Frames(1);
            if (plant->CurrentState() != c.start)
                break;
        }
        EXPECT_EQ(plant->CurrentState(), c.after);
        float grewAt = static_cast<float>(frame) / 60.0f;
        // The growth must fall inside the one lap that matches. For Harvest and a lap of 5 seconds
        // that is between 10 and 15 seconds.
        EXPECT_GT(grewAt, static_cast<float>(c.growsInLap - 1) * lap);
        EXPECT_LT(grewAt, static_cast<float>(c.growsInLap) * lap);
    }
}

// However far the levels go, a lap takes no less and no more than the settings allow; the
// limits here are tighter than the authored ones so that the levels reach both.
TEST_F(FarmingSceneTest, TheLapTimeStaysWithinItsLimits) {
    auto* settings = engine::Resources::Load<FarmMillSettings>(content::kMillSettingsFolder,
                                                               content::kMillSettingsName);
    ASSERT_NE(settings, nullptr);
    // Changed on the loaded settings before any scene is built, so that each mill below works with
    // the tighter limits.
    settings->rotationLapTimeLimits = {2.0f, 6.0f};
    struct Case {
        int speedLevel;
        int lengthLevel;
        float lap;
    };
    // The lap is 5 seconds, less 0.35 for each speed level and plus 0.4 for each length level,
    // then held within the limits. The last row gives 5 - 0.7 + 0.4 = 4.7 and is left as it is.
    const Case cases[] = {
        {10, 0, 2.0f},  // 5 - 10 x 0.35 = 1.5, below the lowest
        {0, 5, 6.0f},   // 5 + 5 x 0.4 = 7, above the highest
        {2, 1, 4.7f},   // within
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speedLevel) + "/" + std::to_string(c.lengthLevel));
        GameData saved = SavedFarm(1, false);
        saved.islands[0].upgradeData.speedLevel = c.speedLevel;
        saved.islands[0].upgradeData.lengthLevel = c.lengthLevel;
        SaveGame(saved);
        Load();
        EXPECT_NEAR(Dump()["islands"][0]["mill"]["lapSeconds"].get<float>(), c.lap, 1e-3f);
        // The arm really takes that long: its state changes when the lap ends.
        MillController* mill = Mill();
        // Looks a tenth of a second before and after the expected end, so the real lap may be off
        // by less than that.
        Advance(c.lap - 0.1f);
        EXPECT_EQ(mill->millState, GrowthState::Seed);
        Advance(0.2f);
        EXPECT_EQ(mill->millState, GrowthState::Water);
    }
}

// Money equal to the price of an upgrade is enough.
TEST_F(FarmingSceneTest, MoneyEqualToTheUpgradePriceBuysIt) {
    for (UpgradeType type : {UpgradeType::Speed, UpgradeType::Length}) {
        SCOPED_TRACE(static_cast<int>(type));
        PrefManager::SetMoney(40);
        SaveGame(SavedFarm(1, false));
        Load();
        // Raised on the island together with the price, so the test does not depend on what the
        // upgrade costs in the shop.
        Island()->OnUpgrade.Raise(type, 40);
        Frames(1);
        EXPECT_EQ(PrefManager::GetMoney(), 0);
        const UpgradeData& levels =
            ActionManager::GetIslandData.Ask(IslandType::Island1)->upgradeData;
        EXPECT_EQ(type == UpgradeType::Speed ? levels.speedLevel : levels.lengthLevel, 1);
        // No toast: a comparison that asked for more money than the price would have refused with
        // one.
        EXPECT_EQ(Dump()["toasts"].size(), 0u);
    }
}

TEST_F(FarmingSceneTest, APlantBeyondTheArmWaitsUntilALongerArmReachesIt) {
    // The first ring pair is swept from the start; Area4 opens the near half of the next pair.
    SaveGame(SavedFarm(4, false));
    PrefManager::SetMoney(1000);
    Load();
    GridCell* far = CellInRing(5, /*farthest=*/true);
    // Without an active cell in this ring there would be nothing beyond the arm to test.
    ASSERT_NE(far, nullptr);
    PlantController* plant = PlantOn(far, 3);
    // Noted before the upgrades, to be compared with the reach after them.
    int reachBefore = Dump()["islands"][0]["mill"]["reachCells"].get<int>();
    Advance(3 * Lap() + 0.5f);
    EXPECT_EQ(plant->CurrentState(), GrowthState::Seed) << "out of reach";

    // Two length levels take the tip out past the fifth ring.
    Island()->OnUpgrade.Raise(UpgradeType::Length, 100);
    Advance(1.0f);
    Island()->OnUpgrade.Raise(UpgradeType::Length, 100);
    // Both upgrades were paid for: 1000 less twice 100.
    EXPECT_EQ(PrefManager::GetMoney(), 800);
    EXPECT_EQ(ActionManager::GetIslandData.Ask(IslandType::Island1)->upgradeData.lengthLevel, 2);
    Advance(4 * Lap());
    EXPECT_NE(plant->CurrentState(), GrowthState::Seed) << "the longer arm reaches it";
    EXPECT_GT(Dump()["islands"][0]["mill"]["reachCells"].get<int>(), reachBefore);
    // The new level has to be in the written save as well, not only in the running game.
    EXPECT_EQ(SavedGame()["islands"][0]["upgradeData"]["lengthLevel"], 2);
}

TEST_F(FarmingSceneTest, ASpeedUpgradeFinishesTheLapInProgressAtTheNewSpeed) {
    PrefManager::SetMoney(100);
    Load();
    MillController* mill = Mill();
    float before = mill->LapTime();
    Advance(before * 0.5f);
    EXPECT_EQ(mill->millState, GrowthState::Seed);
    Island()->OnUpgrade.Raise(UpgradeType::Speed, 40);
    float after = mill->LapTime();
    // One speed level takes 0.35 seconds off the lap, here from 5 to 4.65.
    EXPECT_NEAR(after, before - 0.35f, 1e-4f);
    // Half a lap is left, now at the new speed: the state changes after half the new lap time.
    Advance(after * 0.5f - 0.1f);
    EXPECT_EQ(mill->millState, GrowthState::Seed);
    // With a lap of 4.65 seconds the remaining half takes 2.325. The check above was at 2.225 and
    // this one is at 2.425, so the new lap is now 0.1 seconds old.
    Advance(0.2f);
    EXPECT_EQ(mill->millState, GrowthState::Water);
    EXPECT_EQ(PrefManager::GetMoney(), 60);
    // The next lap runs the whole new lap time.
    Advance(after - 0.2f);
    // The lap is 0.1 seconds short of its end here: 0.1 + 4.45 = 4.55 of 4.65. The next 0.2
    // seconds carry the arm over into Harvest.
    EXPECT_EQ(mill->millState, GrowthState::Water);
    Advance(0.2f);
    EXPECT_EQ(mill->millState, GrowthState::Harvest);
}

TEST_F(FarmingSceneTest, RefusedUpgradesChangeNothing) {
    struct Case {
        int money;
        int speedLevel;
        const char* toast;
    };
    const Case cases[] = {
        {10, 0, "Not enough money"},   // too poor
        {5000, 10, "Max level"},       // at the top
        {10, 10, "Not enough money"},  // too poor at the top: money is asked first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast + std::string(" with ") + std::to_string(c.money));
        PrefManager::SetMoney(c.money);
        GameData saved = SavedFarm(1, false);
        saved.islands[0].upgradeData.speedLevel = c.speedLevel;
        SaveGame(saved);
        Load();
        // Counted after loading, so that toasts already there do not matter and exactly one new
        // one is expected.
        std::size_t toastsBefore = Dump()["toasts"].size();
        Island()->OnUpgrade.Raise(UpgradeType::Speed, 100);
        Frames(1);
        EXPECT_EQ(PrefManager::GetMoney(), c.money);
        // Read from the mill and not from the save, to see that the arm itself was left alone.
        EXPECT_EQ(Mill()->speedLevel, c.speedLevel);
        Json toasts = Dump()["toasts"];
        ASSERT_EQ(toasts.size(), toastsBefore + 1);
        EXPECT_EQ(toasts.back(), c.toast);
    }
}

TEST_F(FarmingSceneTest, TheSpeedBoostRaisesTheLevelForItsTimeAndRestoresIt) {
    GameData saved = SavedFarm(1, false);
    saved.islands[0].upgradeData.speedLevel = 1;
    SaveGame(saved);
    Load();
    MillController* mill = Mill();
    // Taking the boost away without having given it would lower the level from 1 to -2.
    ActionManager::OnOfferRWCompleted.Raise(OfferType::IncrementSpeed);
    EXPECT_EQ(mill->speedLevel, 1) << "an end without a start changes nothing";
    ActionManager::OnOfferRWActivated.Raise(OfferType::IncomeBoost);
    EXPECT_EQ(mill->speedLevel, 1) << "other offers leave the mill alone";
    ActionManager::OnOfferRWActivated.Raise(OfferType::IncrementSpeed);
    // The boost is worth three levels on top of the bought one, 1 + 3 = 4, and its end brings back
    // the 1.
    EXPECT_EQ(mill->speedLevel, 4);
    EXPECT_TRUE(mill->isBoostActive);
    ActionManager::OnOfferRWCompleted.Raise(OfferType::IncrementSpeed);
    EXPECT_EQ(mill->speedLevel, 1);
    EXPECT_FALSE(mill->isBoostActive);
}

TEST_F(FarmingSceneTest, MoneyEarnedOnAnIslandOutOfViewArrivesAtOnceWithoutACoin) {
    SaveGame(SavedFarm(1, true));
    Load();
    StartPlay();
    // The rest relies on this: Island1 is the one in view and Island2 is not, though it has been
    // purchased.
    ASSERT_EQ(ActionManager::ActivePlayGridController.Ask(), Island());
    engine::GameObject* crop = engine::GameObject::Create("Crop");
    MoneyFlyManager* flight = MoneyFlyManager::Instance();
    flight->MoneyFly(Island(IslandType::Island2), crop->transform(), 7, 75.0f,
                     EventMessageType::sell_plant);
    EXPECT_EQ(PrefManager::GetMoney(), 7);
    EXPECT_EQ(flight->coinsInFlight(), 0);
    flight->MoneyFly(Island(), crop->transform(), 4, 75.0f, EventMessageType::sell_plant);
    EXPECT_EQ(PrefManager::GetMoney(), 7) << "a coin in view adds on arrival";
    EXPECT_EQ(flight->coinsInFlight(), 1);
    // The count stays at the one coin still under way from the call before.
    flight->MoneyFly(Island(), crop->transform(), 0, 75.0f, EventMessageType::sell_plant);
    EXPECT_EQ(flight->coinsInFlight(), 1) << "a harvest worth nothing flies no coin";
    Advance(1.0f);
    // The 7 added at once and the 4 the coin brought. The counter on screen has to show the same
    // sum.
    EXPECT_EQ(PrefManager::GetMoney(), 11);
    EXPECT_EQ(Dump()["ui"]["MoneyText"]["text"], "$11");
    EXPECT_EQ(SoldCoins(), 0) << "arrivals are reported together, a moment after the last";
    Advance(1.5f);
    // The two earnings of 7 and 4 lead to one event between them, not one each.
    EXPECT_EQ(SoldCoins(), 1);
}

TEST_F(FarmingSceneTest, TenPlacedPiecesSendOneLevelEvent) {
    Load();
    int level = PrefManager::GetLevel();
    // The tenth piece raises the level and sets the count back to 0, and the eleventh brings it to
    // 1. A reset that came too late or not at all would show in the count.
    for (int i = 0; i < 11; ++i)
        Island()->FieldPlaced.Raise(nullptr);
    EXPECT_EQ(PrefManager::GetLevel(), level + 1);
    EXPECT_EQ(Mill()->placedTileCount, 1) << "the eleventh starts a new count";
}

// Counts the arm's visits, standing where a plant would.
class VisitCounter : public engine::Behaviour, public IPlant {
public:
    // Ignores the arm's state, so that every visit counts and not just those in which a plant
    // would grow.
    void OnPlantInteract(GrowthState) override { ++visits; }
    int visits = 0;
};

// Runs the sweep once for each set of upgrade levels; the levels go into the save before loading.
class ArmSweepTest : public FarmingSceneTest, public testing::WithParamInterface<UpgradeData> {};

// The fastest arm of each length: its tip moves furthest between two physics steps.
INSTANTIATE_TEST_SUITE_P(FastestArms, ArmSweepTest,
                         testing::Values(UpgradeData{0, 10}, UpgradeData{5, 10}));

TEST_P(ArmSweepTest, NeverSkipsAPlantItPasses) {
    GameData saved = SavedFarm(6, false);
    saved.islands[0].upgradeData = GetParam();
    SaveGame(saved);
    Load();
    MillController* mill = Mill();
    float lap = mill->LapTime();
    PlayGridController* island = Island();
    engine::Vector3 centre = mill->transform()->position();
    // Taken from the mill after loading, so it already includes the length level of the case.
    float reach = mill->Reach();
    std::vector<VisitCounter*> counters;
    std::vector<float> angles;
    for (GridCell* cell : island->cells) {
        engine::Vector3 d = cell->transform()->position() - centre;
        float distance = std::sqrt(d.x * d.x + d.z * d.z);
        // Leaves out closed cells, those within 0.1 of the tip, where a touch would be a matter of
        // rounding, and those less than 1 from the mill's centre.
        if (!cell->IsActive() || distance > reach - 0.1f || distance < 1.0f)
            continue;
        engine::GameObject* spot = engine::GameObject::Create("Spot");
        spot->transform()->SetPosition(cell->transform()->position() +
                                       engine::Vector3(0, 0.36f, 0));
        auto* volume = spot->AddComponent<engine::SphereCollider>();
        // A trigger reports the arm's touch without getting in its way.
        volume->SetIsTrigger(true);
        volume->SetRadius(0.22f);
        counters.push_back(spot->AddComponent<VisitCounter>());
        angles.push_back(std::atan2(d.x, d.z));
    }
    // The checks below run once per counter, so too few of them would let the test pass without
    // showing much.
    ASSERT_GT(counters.size(), 40u);
    const int laps = 12;
    Advance(laps * lap);
    int exact = 0;
    for (VisitCounter* counter : counters) {
        // One visit a lap, give or take the lap in progress.
        EXPECT_GE(counter->visits, laps - 1);
        // The upper limit catches the opposite mistake: an arm that stays over a plant for several
        // physics steps must count as one visit, not one for each step.
        EXPECT_LE(counter->visits, laps + 1);
        exact += counter->visits == laps ? 1 : 0;
    }
    // Being one off is allowed only for the start and end of the run, so more than half of the
    // counters must show exactly 12.
    EXPECT_GT(exact, static_cast<int>(counters.size()) / 2);
}

}  // namespace
