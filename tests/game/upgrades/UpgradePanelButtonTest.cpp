// The entry to the upgrade panel: opening and closing it in the shop's place, its labels, the
// warning icon that wobbles while an upgrade is affordable, and the remote choice of layout.

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialController.h"
#include "tests/game/upgrades/UpgradeScene.h"

namespace upgrades_test {
namespace {

using tessel::ActionManager;
using tessel::PrefManager;

// What is on screen is read from the state dump, while the warning and the lock are checked on the
// toggle component itself.
class UpgradePanelButtonTest : public UpgradeScene {
protected:
    // Takes a new dump on each call, so the answer holds for that moment only and must be asked
    // for again after a tap.
    bool Visible(const char* name) { return Dump()["ui"][name]["visible"].get<bool>(); }
};

// The listener collects the value of every SetUpgradePanel call, so the last check proves that
// each tap raised the action exactly once, true for opening and then false for closing. The panels
// are checked in pairs because one must be hidden whenever the other is shown.
TEST_F(UpgradePanelButtonTest, ATapShowsTheUpgradePanelInTheShopsPlaceAndASecondOneGoesBack) {
    LoadAndPlay(0);
    std::vector<bool> raised;
    ActionManager::SetUpgradePanel.Add([&raised](bool open) { raised.push_back(open); });
    ASSERT_TRUE(Visible("ShopPanel"));
    ASSERT_FALSE(Visible("UpgradePanel"));
    EXPECT_EQ(Dump()["ui"][kToggle]["text"], "UPGRADE");

    OpenPanel();
    EXPECT_TRUE(Visible("UpgradePanel"));
    EXPECT_FALSE(Visible("ShopPanel"));
    EXPECT_EQ(Dump()["ui"][kToggle]["text"], "BACK");
    EXPECT_TRUE(world->Find(kToggle)->transform()->Find("BackImage")->gameObject()->activeSelf());

    TapUi(kToggle);
    EXPECT_TRUE(Visible("ShopPanel"));
    EXPECT_FALSE(Visible("UpgradePanel"));
    EXPECT_EQ(Dump()["ui"][kToggle]["text"], "UPGRADE");
    EXPECT_FALSE(world->Find(kToggle)->transform()->Find("BackImage")->gameObject()->activeSelf());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

// Walks the balance around the $100 mark: 99 gives no warning, 100 starts it, 50 leaves it on, and
// opening the panel at 100 ends it. The last change brings 200, which is enough for an upgrade,
// yet the open panel keeps the icon hidden.
TEST_F(UpgradePanelButtonTest, TheWarningWobblesOnceAnUpgradeIsAffordableUntilThePanelOpens) {
    LoadAndPlay(99);
    // A change of zero leaves the balance at 99 but still goes through the money change, so the
    // missing warning is not just due to nothing having happened.
    PrefManager::ChangeMoney(0);
    EXPECT_FALSE(Toggle()->IsWarningShown()) << "nothing is affordable below $100";

    PrefManager::ChangeMoney(1);
    Frames(30);
    ASSERT_TRUE(Toggle()->IsWarningShown());
    engine::Transform* icon = Toggle()->warningIconTR.get();
    // The 30 frames before this give the wobble time to move, and the absolute value accepts a
    // tilt to either side.
    EXPECT_GT(std::fabs(icon->localEulerAngles().z), 1.0f) << "it tilts";

    PrefManager::ChangeMoney(-50);
    EXPECT_TRUE(Toggle()->IsWarningShown()) << "a money change never hides it";

    PrefManager::ChangeMoney(50);
    OpenPanel();
    EXPECT_FALSE(Toggle()->IsWarningShown());
    EXPECT_EQ(icon->localScale(), Toggle()->defaultWarningScale) << "its pulse is undone";
    PrefManager::ChangeMoney(100);
    EXPECT_FALSE(Toggle()->IsWarningShown()) << "not while the panel is open";
}

TEST_F(UpgradePanelButtonTest, ATapIsIgnoredWhileTheToggleIsLocked) {
    LoadAndPlay(0);
    // The lock is set by hand, and the tap is then checked both in the dump and in the toggle's
    // own state, so neither can change without the other being noticed.
    Toggle()->SetCanClick(false);
    TapUi(kToggle);
    EXPECT_FALSE(Visible("UpgradePanel"));
    EXPECT_FALSE(Toggle()->IsUpgradePanelActive());
}

struct LayoutCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    const char* version;
    bool tutorial;
    bool roundEntry;  // shown at start
};

class UpgradeLayoutTest : public UpgradePanelButtonTest,
                          public ::testing::WithParamInterface<LayoutCase> {};

// The version and the tutorial flag must be set before Load, so that the scene starts with them.
// For "Round" the toggle is expected to be !true && !false, hidden; for "RoundAfterLessons" it is
// !false && !true, hidden as well, so neither entry shows.
TEST_P(UpgradeLayoutTest, TheRemoteVersionChoosesTheEntry) {
    const LayoutCase& c = GetParam();
    remote->Set("upgrade_panel_version", c.version);
    PrefManager::SetTutorialActive(c.tutorial);
    Load();
    Frames(2);
    Json ui = Dump()["ui"];
    EXPECT_EQ(ui["UpgradeRoundButton"]["visible"].get<bool>(), c.roundEntry);
    // During the lessons neither entry is shown: the upgrades wait for their end.
    EXPECT_EQ(ui[kToggle]["visible"].get<bool>(), !c.roundEntry && !c.tutorial);
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeLayoutTest,
                         ::testing::Values(LayoutCase{"Usual", "2", false, false},
                                           LayoutCase{"Round", "1", false, true},
                                           LayoutCase{"RoundAfterLessons", "1", true, false},
                                           LayoutCase{"ZeroReadsAsOne", "0", false, true}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.name);
                         });

// Uses Load rather than LoadAndPlay to look at the scene before play starts. Ending the lessons
// brings out the round entry within one frame, and StartPlaying comes before the tap.
TEST_F(UpgradePanelButtonTest, DuringTheTutorialTheOtherEntryComesWhenTheLessonsEnd) {
    remote->Set("upgrade_panel_version", "1");
    PrefManager::SetTutorialActive(true);
    Load();
    Frames(2);
    EXPECT_FALSE(Visible("UpgradeRoundButton")) << "the upgrade entry waits for the lessons";
    EXPECT_FALSE(Visible(kToggle));
    world->FindObjectOfType<tessel::TutorialController>(true)->EndTutorial();
    Frames(1);
    EXPECT_TRUE(Visible("UpgradeRoundButton"));
    EXPECT_FALSE(Visible(kToggle));
    StartPlaying();
    TapUi("UpgradeRoundButton");
    EXPECT_TRUE(Visible("UpgradePanel"));
}

// The round entry carries the same component as the toggle but is a separate object, so it is
// looked up by its own name. The balance goes from 99 to 100 to bring up the warning.
TEST_F(UpgradePanelButtonTest, TheRoundEntryWarnsAndOpensThePanelAlike) {
    remote->Set("upgrade_panel_version", "1");
    LoadAndPlay(99);
    auto* round = world->Find("UpgradeRoundButton")->GetComponent<tessel::UpgradePanelButton>();
    PrefManager::ChangeMoney(1);
    Frames(2);
    EXPECT_TRUE(round->IsWarningShown());
    TapUi("UpgradeRoundButton");
    EXPECT_TRUE(Visible("UpgradePanel"));
    EXPECT_FALSE(round->IsWarningShown());
    EXPECT_EQ(Dump()["ui"]["UpgradeRoundLabel"]["text"], "BACK");
}

}  // namespace
}  // namespace upgrades_test
