/*
 * Builds the screen-space interface: the farm's canvas with top bar, bottom strips and banner,
 * then the confetti, settings, end panels and toast on canvases of their own. The canvas numbers
 * set what covers what: 10 for the farm, 150 for settings, 160 for the end panels, 170 for
 * confetti and 200 for the toast. The builders hand the finished widgets to CanvasManager and
 * ToastMessage, which hold them as plain pointers. Parts that start hidden are switched off here
 * once built.
 */
#include "content/ShellCanvas.h"

#include "content/SettingsView.h"
#include "content/ShellWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/ConfettiShower.h"
#include "game/ui/MusicPlayer.h"
#include "game/ui/SettingPanelController.h"
#include "game/ui/ToastMessage.h"
#include "game/ui/UISizeSetter.h"

namespace content {

namespace {

using engine::Color;
using engine::UIFactory;
using engine::Vector2;
using engine::Vector3;
using namespace shell;

// Space kept clear at the top of a tall phone for its notch and status bar.
constexpr float kTopMargin = 36.0f;
constexpr float kTallPhoneTopMargin = 110.0f;
// Shared by the shop and the upgrade strip, which take the same place and must stay equally tall.
constexpr float kShopHeight = 430.0f;

// A strip along the bottom of the screen, `height` tall.
engine::RectTransform* BottomStrip(const std::string& name, engine::Transform* parent,
                                   float height) {
    engine::RectTransform* rect = UIFactory::CreateElement(name, parent);
    // The anchors span the parent's full width, so a width of 0 means exactly as wide as the
    // parent. The pivot is on the bottom edge, so the height grows upwards from there.
    UIFactory::Place(rect, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height});
    return rect;
}

// Level badge, money counter and settings button across the top.
void BuildTopBar(engine::Transform* canvas, tessel::CanvasManager* manager) {
    engine::RectTransform* bar = UIFactory::CreateElement("TopBar", canvas);
    UIFactory::Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kTopMargin}, {0, 130});
    // The position set above is only a start; UISizeSetter holds one for each kind of screen. Only
    // the tall phone differs, with the bar 110 below the top instead of 36.
    auto* sizer = bar->gameObject()->AddComponent<tessel::UISizeSetter>();
    sizer->lowPhonePos = {0, -kTopMargin, 0};
    sizer->highPhonePos = {0, -kTallPhoneTopMargin, 0};
    sizer->iPadPos = {0, -kTopMargin, 0};

    engine::Image* levelArea = Panel("LevelArea", bar->transform(), kGlass);
    At(levelArea->rectTransform(), {36, 0}, {240, 110}, {0, 0.5f}, {0, 0.5f});
    engine::Image* star = Icon("LevelStar", levelArea->transform(), ShellIcon::Star, kGold, 64);
    At(star->rectTransform(), {52, 0}, {64, 64}, {0, 0.5f});
    engine::Text* level = Label("LevelText", levelArea->transform(), "Lv.1", 54, Color::white());
    level->alignment = engine::TextAnchor::MiddleLeft;
    // Longer level numbers shrink the text from 54 down to 34 instead of spilling out of the
    // badge.
    level->autoSize = true;
    level->fontSizeMin = 34;
    level->fontSizeMax = 54;
    // Stretched over the badge, with the size counted as a difference: 240 - 104 leaves 136,
    // starting at 92 to clear the star and ending at 228, 12 short of the right edge.
    UIFactory::Place(level->rectTransform(), {0, 0}, {1, 1}, {0, 0.5f}, {92, 0}, {-104, 0});

    engine::Image* moneyArea = Panel("MoneyArea", bar->transform(), kGlass);
    At(moneyArea->rectTransform(), {0, 0}, {380, 120});
    engine::Image* coin = Panel("Coin", moneyArea->transform(), kGold, /*round=*/true);
    At(coin->rectTransform(), {64, 0}, {84, 84}, {0, 0.5f});
    engine::Text* dollar =
        Label("CoinMark", coin->transform(), "$", 56, Color(0.62f, 0.40f, 0.05f));
    UIFactory::Stretch(dollar->rectTransform());
    engine::Text* money = Label("MoneyText", moneyArea->transform(), "$0", 64, Color::white());
    money->alignment = engine::TextAnchor::MiddleCenter;
    money->autoSize = true;
    money->fontSizeMin = 36;
    money->fontSizeMax = 64;
    // The width is 380 - 124 = 256 and the centre is moved 44 to the right, to 234. The text thus
    // runs from 106 to 362, beside the coin rather than centred in the whole area.
    UIFactory::Place(money->rectTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {44, 0}, {-124, 0});

    engine::Button* settings =
        IconButton("SettingsButton", bar->transform(), ShellIcon::Gear, kGlass, 120);
    At(settings->GetComponent<engine::RectTransform>(), {-36, 0}, {120, 120}, {1, 0.5f}, {1, 0.5f});
    // The lookup has to wait for the tap: the settings panel is built after this canvas, so its
    // controller doesn't exist yet when the button is wired.
    OnTap(settings, [] {
        if (tessel::SettingPanelController* panel = tessel::SettingPanelController::Instance())
            panel->ActivateSettingPanel();
    });

    manager->levelText = level;
    manager->levelBadge = levelArea->gameObject();
    manager->moneyText = money;
    manager->moneyArea = moneyArea->gameObject();
}

// The canvas of the farm: top bar, the shop and upgrade places, the banner strip, confetti.
void BuildMainCanvas() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Canvas", 10);
    auto* manager = canvas->gameObject()->AddComponent<tessel::CanvasManager>();

    engine::RectTransform* shop = BottomStrip("ShopPanel", canvas->transform(), kShopHeight);
    // Both strips get the same banner offsets, so swapping one for the other doesn't make the
    // bottom of the screen jump.
    SitsOnBanner(shop);
    engine::RectTransform* upgrades = BottomStrip("UpgradePanel", canvas->transform(), kShopHeight);
    SitsOnBanner(upgrades);
    upgrades->gameObject()->SetActive(false);

    engine::RectTransform* banner = BottomStrip("BannerArea", canvas->transform(),
                                                tessel::CanvasManager::kLowPhoneBannerHeight);
    engine::Image* bannerBack =
        Panel("BannerBackground", banner->transform(), Color(0.94f, 0.95f, 0.97f));
    // Panel gives a rounded sprite; without it the background is a plain rectangle that fills the
    // strip into its corners.
    bannerBack->SetSprite(nullptr);
    UIFactory::Stretch(bannerBack->rectTransform());
    banner->gameObject()->SetActive(false);

    BuildTopBar(canvas->transform(), manager);

    // Over the end panels, under the toast.
    engine::Canvas* confettiCanvas = UIFactory::CreateCanvas("Confetti Canvas", 170);
    engine::RectTransform* confetti =
        UIFactory::CreateElement("Confetti", confettiCanvas->transform());
    UIFactory::Stretch(confetti);
    confetti->gameObject()->AddComponent<tessel::ConfettiShower>();
    // Switched off after the component is added; CanvasManager gets the object below so that it
    // can be shown on a win.
    confetti->gameObject()->SetActive(false);

    manager->scrollPanel = shop->gameObject();
    manager->upgradePanel = upgrades->gameObject();
    manager->bannerArea = banner;
    manager->confetti = confetti->gameObject();
    manager->confettiOnGameWin = true;
}

// The toast: a dark rounded strip in the middle of the screen, hidden until a message comes.
void BuildToast() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Toast Canvas", 200);
    engine::RectTransform* holder = UIFactory::CreateElement("ToastArea", canvas->transform());
    UIFactory::Stretch(holder);
    // The component lives on the holder, which stays active, and not on the strip that is hidden
    // below. On the strip it would be switched off together with the picture it has to bring back.
    auto* toast = holder->gameObject()->AddComponent<tessel::ToastMessage>();

    engine::Image* strip = Panel("Toast", holder->transform(), Color(0.13f, 0.16f, 0.24f, 0.92f));
    At(strip->rectTransform(), {0, -180}, {760, 130});
    engine::Text* text = Label("ToastText", strip->transform(), "", 52, Color::white());
    text->autoSize = true;
    text->fontSizeMin = 34;
    text->fontSizeMax = 52;
    UIFactory::Stretch(text->rectTransform(), 24);
    strip->gameObject()->SetActive(false);

    toast->toastMessageText = text;
    toast->toastMessageGO = strip->rectTransform();
}

}  // namespace

// The main canvas can be built before the settings because its button looks the controller up
// late. Each call makes new objects without looking for existing ones, so this belongs once in a
// scene's loading.
void BuildShellCanvas() {
    engine::GameObject::Create("Music")->AddComponent<tessel::MusicPlayer>();
    BuildMainCanvas();
    BuildSettingsPanel();
    BuildGameEndPanels();
    BuildToast();
}

}  // namespace content
