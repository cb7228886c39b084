/*
 * Drives the real Main scene with simulated taps and checks what surrounds the farm: the top bar,
 * settings, restart, shop and upgrade panels, banner strip and end panels. Tests put saved values,
 * and where needed remote ones and the screen size, in place before Load, then call StartPlaying
 * where play has to be under way. Results come back through the state dump, read by Ui, or
 * straight from the engine and the game's singletons. A load or a restart builds a new scene, so
 * singletons are fetched again afterwards rather than kept. Remote values and haptics live outside
 * the scene, so the fixture puts them back itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/shop/FieldBuyButton.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/MusicPlayer.h"
#include "game/ui/SettingPanelController.h"
#include "game/upgrades/ShopController.h"
#include "sdk/Haptics.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/MainScene.h"

using namespace tessel;

namespace {

class ShellTest : public testing_support::MainSceneTest {
protected:
    // Both settings belong to the process, not to the scene. Without this reset, a test that
    // turned banners or vibration off would change the starting point of the tests run after it.
    ~ShellTest() override {
        sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>());
        sdk::Haptics::Current().SetHapticsActive(true);
    }
    // An unknown name records a failure and yields an empty object, so Visible falls back to false
    // and Text to an empty string instead of throwing. A misspelt name therefore cannot slip
    // through an EXPECT_FALSE(Visible(...)).
    Json Ui(const std::string& name) {
        Json ui = Dump().at("ui");
        EXPECT_TRUE(ui.contains(name)) << name;
        return ui.contains(name) ? ui[name] : Json::object();
    }
    bool Visible(const std::string& name) { return Ui(name).value("visible", false); }
    std::string Text(const std::string& name) { return Ui(name).value("text", ""); }
    // The fatal assertion only leaves this helper: if the panel stays shut, the calling test is
    // marked failed but still runs on.
    void OpenSettings() {
        TapUi("SettingsButton");
        ASSERT_TRUE(Visible("SettingPanel"));
    }
    // Replaces the whole configuration instead of merging into it, so values from an earlier call
    // are gone. Code that reads a value only while loading needs this call before Load.
    static void SetRemote(std::map<std::string, std::string, std::less<>> values) {
        sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>(std::move(values)));
    }
};

TEST_F(ShellTest, TheTopBarShowsLevelAndMoneyAndFollowsTheBalance) {
    PrefManager::SetLevel(3);
    PrefManager::SetMoney(0);
    PrefManager::SetTutorialActive(false);
    Load();
    EXPECT_EQ(Text("LevelText"), "Lv.3");
    EXPECT_EQ(Text("MoneyText"), "$0");
    PrefManager::ChangeMoney(120);
    EXPECT_EQ(Text("MoneyText"), "$120");
    // The balance may go below zero: 120 - 150 gives -30, and the label puts the sign after the
    // dollar.
    PrefManager::ChangeMoney(-150);
    EXPECT_EQ(Text("MoneyText"), "$-30");
}

TEST_F(ShellTest, TheSettingsPanelPausesTheGameWhileTheToastStillMoves) {
    engine::Subscriptions subscriptions;
    PrefManager::SetTutorialActive(false);  // the settings wait for the end of the lessons
    Load();
    StartPlaying();
    std::vector<bool> uiPanel;
    subscriptions += ActionManager::SetActiveUIPanel.Subscribe(
        nullptr, HandlerKey{1}, [&](bool open) { uiPanel.push_back(open); });
    OpenSettings();
    // The panel stops game time completely; the later checks for 1 show that closing it by either
    // way starts time again.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Dump().at("uiLocked").get<bool>()) << "the farm takes no touches meanwhile";

    ActionManager::ShowToastMessage.Raise("Max level");
    EXPECT_TRUE(Visible("Toast"));
    // A toast rises for 0.5 s and waits another 0.5 s, so 1.1 s is just past its end. Game time
    // stands at 0 here, so a toast timed by it would never leave.
    Advance(1.1f);
    EXPECT_FALSE(Visible("Toast")) << "rose and hid on real time";
    EXPECT_TRUE(Visible("SettingPanel"));

    TapUi("CloseButton");
    EXPECT_FALSE(Visible("SettingPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Dump().at("uiLocked").get<bool>());

    OpenSettings();
    Tap(engine::Vector2{540.0f, 300.0f});  // the dimmed background, above the window
    EXPECT_FALSE(Visible("SettingPanel")) << "a tap beside the window closes it";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Each opening and each closing is reported exactly once, and the tap on the background
    // reports its closing just as the button does.
    EXPECT_EQ(uiPanel, (std::vector<bool>{true, false, true, false}));

    // Panels are counted: closing the settings again (a second tap reaching it) must not
    // give the farm back while another panel holds it.
    ActionManager::SetActiveUIPanel.Raise(true);
    OpenSettings();
    TapUi("CloseButton");
    // Called directly, as the hidden panel offers no button to tap. The count went to 1 with the
    // other panel, 2 with the settings and back to 1 with CloseButton; lowering it once more would
    // reach 0 and unlock the farm.
    SettingPanelController::Instance()->ClosePopUpButton();
    EXPECT_TRUE(Dump().at("uiLocked").get<bool>()) << "the other panel is still open";
    // Time runs although the farm is still locked: the pause follows the settings panel, while the
    // lock follows the count of open panels.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ShellTest, EachSwitchIsStoredAndShownAndItsEffectFollows) {
    PrefManager::SetTutorialActive(false);  // the settings wait for the end of the lessons
    Load();
    StartPlaying();
    OpenSettings();
    // Makes sure there is music to stop, or the later check that it faded out would prove nothing.
    ASSERT_TRUE(MusicPlayer::Instance()->isPlaying());

    TapUi("SoundButton");
    EXPECT_EQ(PrefManager::GetSound(), 0);
    EXPECT_EQ(Text("SoundButton"), "OFF");
    // Sound is cut through the listener's volume, at once, while the music below is given its fade
    // time before it counts as stopped.
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    TapUi("MusicButton");
    EXPECT_EQ(PrefManager::GetMusic(), 0);
    EXPECT_EQ(Text("MusicButton"), "OFF");
    // The settings are still open and game time is at 0, so the fade has to run on real time to
    // finish here.
    Advance(MusicPlayer::kFadeSeconds + 0.1f);
    EXPECT_FALSE(MusicPlayer::Instance()->isPlaying()) << "faded out";
    TapUi("VibrateButton");
    EXPECT_EQ(PrefManager::GetVibration(), 0);
    EXPECT_EQ(Text("VibrateButton"), "OFF");
    EXPECT_FALSE(sdk::Haptics::Current().hapticsActive());

    // Read back by a fresh scene.
    TapUi("RestartButton");
    // Lets the reload asked for by the tap take place before the new scene is examined.
    Frames(2);
    // Checked before the settings are opened again: the stored switches must hold in the new scene
    // without any help from the panel.
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_FALSE(MusicPlayer::Instance()->isPlaying());
    EXPECT_FALSE(sdk::Haptics::Current().hapticsActive());
    StartPlaying();
    OpenSettings();
    for (const char* state : {"SoundButton", "MusicButton", "VibrateButton"})
        EXPECT_EQ(Text(state), "OFF") << state;

    TapUi("SoundButton");
    TapUi("MusicButton");
    TapUi("VibrateButton");
    EXPECT_EQ(PrefManager::GetSound(), 1);
    EXPECT_EQ(PrefManager::GetMusic(), 1);
    EXPECT_EQ(PrefManager::GetVibration(), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    // No time is advanced after the tap, so the music must count as playing as soon as it is
    // switched on, not after a fade.
    EXPECT_TRUE(MusicPlayer::Instance()->isPlaying());
    EXPECT_TRUE(sdk::Haptics::Current().hapticsActive());
    for (const char* state : {"SoundButton", "MusicButton", "VibrateButton"})
        EXPECT_EQ(Text(state), "ON") << state;
}

TEST_F(ShellTest, DuringTheTutorialWithoutAndroidHapticsVibrationIsSwitchedOff) {
    PrefManager::SetTutorialActive(true);
    PrefManager::SetVibration(1);
    // The value is the text "false", and it has to be in place before Load, since the stored
    // vibration is expected to be 0 right after loading.
    SetRemote({{"drd_haptic", "false"}});
    Load();
    EXPECT_EQ(PrefManager::GetVibration(), 0);
    EXPECT_FALSE(sdk::Haptics::Current().hapticsActive());
    // Opened through the controller because the settings button is held back until the lessons
    // end.
    SettingPanelController::Instance()->ActivateSettingPanel();
    EXPECT_EQ(Text("VibrateButton"), "OFF");
    TapUi("VibrateButton");
    // The remote value only changes the stored switch from 1 to 0 on loading. It does not bar the
    // player from turning vibration on, so an ordinary press takes it from 0 back to 1.
    EXPECT_EQ(PrefManager::GetVibration(), 1) << "the next press switches it on";
    EXPECT_TRUE(sdk::Haptics::Current().hapticsActive());
}

TEST_F(ShellTest, RestartAndExitReloadMainWithTheHubEmptiedAndNothingSavedLost) {
    engine::Subscriptions subscriptions;
    PrefManager::SetTutorialActive(false);  // a farm past its first-run lessons
    for (const char* button : {"RestartButton", "ExitButton"}) {
        SCOPED_TRACE(button);
        Load();
        StartPlaying();
        PrefManager::ChangeMoney(75);
        ActionManager::OnDataUpdated.Raise();
        // Read back instead of being taken as 75, because this test does not set the balance it
        // starts from.
        int money = PrefManager::GetMoney();
        // This handler exists only to be dropped. Without it, the later check for an empty hub
        // could pass on an event nobody had ever subscribed to.
        subscriptions += ActionManager::Example.Subscribe(nullptr, HandlerKey{7}, [] {});
        // Taken after Load and compared with exactly one more, so both a missing reload and a
        // doubled one fail.
        long long loads = world->sceneLoadCount();
        OpenSettings();
        TapUi(button);
        Frames(2);
        EXPECT_EQ(world->sceneLoadCount(), loads + 1);
        EXPECT_TRUE(ActionManager::Example.empty()) << "the hub was emptied";
        // The settings were open when the button was tapped, so time stood at 0; the reload must
        // not carry that pause into the new scene.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(Visible("SettingPanel"));
        EXPECT_TRUE(Visible("PlayButton")) << "back at the start of play";
        EXPECT_EQ(PrefManager::GetMoney(), money);
        EXPECT_EQ(Text("MoneyText"), "$" + std::to_string(money));
        EXPECT_TRUE(
            std::filesystem::exists(engine::Application::persistentDataPath() + "/GameData.json"));
    }
}

// Whether a sound of this kind is playing now.
bool Sounding(engine::World& world, const std::string& kind) {
    // Recognises a sound by the name of the object carrying the source, not by its clip, so
    // renaming such an object makes this return false.
    for (auto* source : world.FindObjectsOfType<engine::AudioSource>()) {
        if (source->gameObject()->name() == kind && source->isPlaying())
            return true;
    }
    return false;
}

TEST_F(ShellTest, OpeningAnAreaAndARefusalAreHeardUnlessSoundIsOff) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        PrefManager::SetSound(soundOn ? 1 : 0);
        PrefManager::SetMoney(60);
        // A returning player: the lessons keep the price tags locked.
        PrefManager::SetTutorialActive(false);
        Load();
        StartPlaying();
        Json area;
        Json dump = Dump();
        // Keeps the last purchasable area if there are several. With none, area stays null and the
        // assertion after the loop stops the test before the tap.
        for (const Json& each : dump["islands"][0]["areas"]) {
            if (each["state"] == "purchasable")
                area = each;
        }
        ASSERT_FALSE(area.is_null());
        Tap(area["screen"]);
        EXPECT_EQ(Sounding(*world, "AreaOpened"), soundOn);
        // Raising the message is enough to bring the refusal sound, so no purchase has to be
        // turned down first.
        ActionManager::ShowToastMessage.Raise("Not enough money");
        Frames(1);
        EXPECT_EQ(Sounding(*world, "Refused"), soundOn);
        // Wipes the stored preferences between the passes, which is why sound, money and the
        // tutorial flag are set inside the loop and before Load.
        engine::Preferences::DeleteAll();
    }
}

TEST_F(ShellTest, TheUpgradePanelButtonSwitchesBetweenShopAndUpgradePanel) {
    engine::Subscriptions subscriptions;
    Load();
    std::vector<bool> raised;
    subscriptions += ActionManager::SetUpgradePanel.Subscribe(
        nullptr, HandlerKey{1}, [&](bool open) { raised.push_back(open); });
    EXPECT_TRUE(Visible("ShopPanel"));
    EXPECT_FALSE(Visible("UpgradePanel"));
    // One method works as a switch: the first call shows the upgrade panel and hides the shop, the
    // second reverses that, and each call raises the event with the new state.
    CanvasManager::Instance()->UpgradePanelButton();
    EXPECT_FALSE(Visible("ShopPanel"));
    EXPECT_TRUE(Visible("UpgradePanel"));
    CanvasManager::Instance()->UpgradePanelButton();
    EXPECT_TRUE(Visible("ShopPanel"));
    EXPECT_FALSE(Visible("UpgradePanel"));
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(ShellTest, TheTutorialCanStopAndAllowEveryPlantButton) {
    Load();
    StartPlaying();
    ShopController* plants = ShopController::Instance();
    ASSERT_NE(plants, nullptr);
    // An empty list would let both loops below pass without checking a single button.
    ASSERT_FALSE(plants->ExistButtons().empty());
    CanvasManager::Instance()->ActivateBuyButtons(false);
    for (FieldBuyButton* button : plants->ExistButtons())
        EXPECT_FALSE(button->buyable);
    CanvasManager::Instance()->ActivateBuyButtons(true);
    for (FieldBuyButton* button : plants->ExistButtons())
        EXPECT_TRUE(button->buyable);
}

TEST_F(ShellTest, TheBannerStripHasItsDeviceHeightAndIsHiddenWhenBannersAreOff) {
    struct Case {
        int width, height;
        float dpi;
        float stripHeight;
    };
    const Case cases[] = {
        {1080, 1920, 420.0f, 150.0f},  // 16:9 phone
        {1125, 2436, 458.0f, 160.0f},  // tall phone
        {1536, 2048, 264.0f, 67.0f},   // tablet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The screen is set before Load so that the scene is built for the device of this case,
        // and the canvas is fetched anew because the previous one went with its scene.
        engine::Screen::Set(c.width, c.height, c.dpi);
        Load();
        CanvasManager* canvas = CanvasManager::Instance();
        EXPECT_FALSE(canvas->bannerArea->gameObject()->activeSelf()) << "hidden until a banner";
        canvas->BannerArea();
        EXPECT_TRUE(canvas->bannerArea->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(canvas->bannerArea->rect().height, c.stripHeight);
        EXPECT_FLOAT_EQ(canvas->bannerArea->rect().width,
                        canvas->bannerArea->parentRect()->rect().width)
            << "as wide as the screen";
    }
    // The scene of the last case is still loaded with its strip showing, so this proves that
    // BannerArea reads the switch at every call and can hide a strip already shown.
    SetRemote({{"banner_toggle", "false"}});
    CanvasManager::Instance()->BannerArea();
    EXPECT_FALSE(CanvasManager::Instance()->bannerArea->gameObject()->activeSelf());
}

// The lowest and highest screen rows an element covers (pixels from the bottom).
std::pair<float, float> Rows(engine::RectTransform* rect) {
    // Takes corner 0 as a bottom corner and corner 1 as a top one, which holds for a rectangle
    // that is not rotated.
    auto corners = rect->GetWorldCorners();
    return {corners[0].y, corners[1].y};
}

// Returns the first rectangle whose object bears the name, or null if there is none; with
// duplicate names the search order decides.
engine::RectTransform* Named(engine::World& world, const std::string& name) {
    for (auto* rect : world.FindObjectsOfType<engine::RectTransform>(true)) {
        if (rect->gameObject()->name() == name)
            return rect;
    }
    return nullptr;
}

TEST_F(ShellTest, TheShopRestsOnTheBannerStripWhileABannerIsShown) {
    Load();
    Frames(2);
    CanvasManager* canvas = CanvasManager::Instance();
    engine::RectTransform* shop = canvas->scrollPanel->GetComponent<engine::RectTransform>();
    engine::RectTransform* banner = Named(*world, "AdBanner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->gameObject()->activeInHierarchy()) << "a banner is shown";
    EXPECT_TRUE(canvas->bannerArea->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(shop->anchoredPosition().y, CanvasManager::kLowPhoneBannerHeight);
    // Compares screen rows, the shop's lower edge against the banner's upper edge, with half a
    // pixel allowed for rounding. The next line asks the same of the reserved strip, which is a
    // separate element.
    EXPECT_GE(Rows(shop).first, Rows(banner).second - 0.5f) << "the shop stays clear of the ad";
    EXPECT_GE(Rows(shop).first, Rows(canvas->bannerArea).second - 0.5f);
}

TEST_F(ShellTest, WithBannersSwitchedOffTheShopRestsOnTheEdge) {
    // Set before Load, so the banner is already off when the scene starts and the shop is never
    // pushed up.
    SetRemote({{"banner_toggle", "false"}});
    Load();
    Frames(2);
    CanvasManager* canvas = CanvasManager::Instance();
    engine::RectTransform* shop = canvas->scrollPanel->GetComponent<engine::RectTransform>();
    EXPECT_FALSE(canvas->bannerArea->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(shop->anchoredPosition().y, 0.0f) << "down on the edge of the screen";
}

TEST_F(ShellTest, TheEndPanelsOpenOnWinAndFailAndTheirButtonsGoOn) {
    PrefManager::SetLevel(4);
    Load();
    EXPECT_FALSE(Visible("GameWinPanel"));
    EXPECT_FALSE(Visible("GameFailPanel"));
    // The events are raised by hand, so neither a lost nor a won game has to be played. Retry must
    // leave level 4 as it is, while the win followed by Next must lead to 5.
    Velmora::GameManager::Instance()->GameFail.Raise();
    EXPECT_TRUE(Visible("GameFailPanel"));
    TapUi("RetryButton");
    Frames(2);
    EXPECT_EQ(PrefManager::GetLevel(), 4);
    EXPECT_FALSE(Visible("GameFailPanel")) << "a fresh scene";

    // The manager is fetched again because Retry has replaced the scene.
    Velmora::GameManager::Instance()->GameWin.Raise();
    EXPECT_TRUE(Visible("GameWinPanel"));
    EXPECT_TRUE(CanvasManager::Instance()->confetti->activeSelf()) << "confetti for a win";
    TapUi("NextButton");
    Frames(2);
    EXPECT_EQ(PrefManager::GetLevel(), 5);
    EXPECT_EQ(Text("LevelText"), "Lv.5");
}

}  // namespace

namespace {

// A phone, a tall phone and a tablet, with the banner height the game keeps for each.
struct BannerScreen {
    int width, height;
    float dpi;
    float bannerHeight;
};

class BannerStripTest : public ShellTest, public ::testing::WithParamInterface<BannerScreen> {};

TEST_P(BannerStripTest, TheBannerIsAsTallAsTheStripTheGameKeepsForIt) {
    const BannerScreen screen = GetParam();
    engine::Screen::Set(screen.width, screen.height, screen.dpi);
    tessel::PrefManager::SetTutorialActive(false);
    Load();
    Frames(2);
    StartPlaying();
    Frames(5);
    ASSERT_TRUE(Visible("AdBanner"));
    // A missing object gives -1, which matches no expected height, so it shows up as a failed
    // comparison instead of a null access.
    auto height = [this](const std::string& name) {
        engine::GameObject* go = world->Find(name);
        return go != nullptr ? go->GetComponent<engine::RectTransform>()->rect().height : -1.0f;
    };
    EXPECT_FLOAT_EQ(height("BannerArea"), screen.bannerHeight);
    EXPECT_FLOAT_EQ(height("AdBanner"), screen.bannerHeight) << "no taller than its strip";
}

// The same screens and heights stand in the cases of the strip test above; a change to the strip's
// height has to be made in both.
INSTANTIATE_TEST_SUITE_P(Devices, BannerStripTest,
                         ::testing::Values(BannerScreen{1080, 1920, 420.0f, 150.0f},
                                           BannerScreen{1125, 2436, 458.0f, 160.0f},
                                           BannerScreen{1536, 2048, 264.0f, 67.0f}));

}  // namespace
