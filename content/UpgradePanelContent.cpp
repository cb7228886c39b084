/*
 * Builds the upgrade interface: two cards inside the upgrade panel and two alternative entries
 * above the shop, a pill at the left and a round button at the right. Build makes the cards first,
 * because the toggles of both entries hold pointers to the same two cards. The entries hang from
 * the panel's parent rather than from the panel, so they do not depend on the panel being shown.
 * The code here only creates widgets and hands them to the game components.
 */
#include "content/UpgradePanelContent.h"

#include <string>

#include "content/ShellWidgets.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/CanvasManager.h"
#include "game/upgrades/UpgradeButton.h"
#include "game/upgrades/UpgradePanelButton.h"
#include "game/upgrades/UpgradePanelVersionController.h"

namespace content::UpgradePanelContent {

namespace {

using engine::Color;
using engine::UIFactory;
using engine::Vector2;
using namespace shell;

// The cards stand one above the other in the shop's place.
constexpr float kCardWidth = 1000.0f;
// The two cards take 12 + 194 + 14 + 194 = 414 units from the top of the sheet. The sheet is as
// tall as the upgrade panel, so a panel lower than that would let the second card hang out.
constexpr float kCardHeight = 194.0f;
constexpr float kCardGap = 14.0f;
constexpr float kCardsTop = 12.0f;
// The entry rests this far above the shop.
constexpr float kEntryGap = 18.0f;

const Color kLengthColour(0.27f, 0.55f, 0.93f);
const Color kSpeedColour(0.98f, 0.55f, 0.16f);
const Color kLevelInk(0.40f, 0.46f, 0.58f);
const Color kOpenColour(0.22f, 0.36f, 0.62f);

struct CardLook {
    // Name of the card's object, not the caption the player reads; that label starts empty and is
    // passed on as descriptionText.
    const char* name;
    tessel::UpgradeType type;
    ShellIcon icon;
    Color colour;
};

// One upgrade card: the kind's badge, its name and level, the price pill and, over the pill
// while the player cannot pay, the advertisement mark.
tessel::UpgradeButton* BuildCard(engine::Transform* parent, const CardLook& look, float top) {
    engine::Image* card =
        UIFactory::CreateImage(look.name, parent, engine::BuiltinSprites::RoundedRect(), kCard);
    // The button sits on the card itself with the card as its graphic, so the whole card is the
    // target and not just the price pill.
    auto* button = card->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(card);
    // `top` counts downwards from the sheet's top edge, hence the minus sign: a top of 12 puts the
    // card between -12 and -206.
    At(card->rectTransform(), {0, -top}, {kCardWidth, kCardHeight}, {0.5f, 1}, {0.5f, 1});

    engine::Image* badge = Panel("Badge", card->transform(), look.colour, /*round=*/true);
    At(badge->rectTransform(), {22, 0}, {140, 140}, {0, 0.5f}, {0, 0.5f});
    engine::Image* icon = Icon("Icon", badge->transform(), look.icon, Color::white(), 92);
    (void)icon;

    engine::Text* name = Label("Name", card->transform(), "", 58, kInk);
    name->alignment = engine::TextAnchor::MiddleLeft;
    // The name stands on the card's middle line and the level hangs 4 below it, so the two lines
    // grow away from each other. Both start at 192, which is 30 past the badge (22 + 140), and end
    // at 572, well before the pill at 690.
    UIFactory::Place(name->rectTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {192, 0}, {380, 70});
    engine::Text* level = Label("Level", card->transform(), "Lv 1", 48, kLevelInk);
    level->alignment = engine::TextAnchor::MiddleLeft;
    UIFactory::Place(level->rectTransform(), {0, 0.5f}, {0, 0.5f}, {0, 1}, {192, -4}, {380, 60});

    engine::Image* pill = Panel("PricePill", card->transform(), kGreen);
    At(pill->rectTransform(), {-20, 0}, {290, 154}, {1, 0.5f}, {1, 0.5f});
    engine::Text* price = Label("Price", pill->transform(), "", 48, Color::white());
    price->lineSpacing = 0.95f;
    // With auto sizing the 48 above is only a starting size: the text is fitted between 28 and 50,
    // so that a long price still stays inside the pill.
    price->autoSize = true;
    price->fontSizeMin = 28;
    price->fontSizeMax = 50;
    UIFactory::Stretch(price->rectTransform(), 14);

    engine::Image* ad = Panel("AdMark", card->transform(), kBlue);
    // Same place and size as the price pill, and created after it, so when shown it covers the
    // price completely. Change the two rectangles together.
    At(ad->rectTransform(), {-20, 0}, {290, 154}, {1, 0.5f}, {1, 0.5f});
    engine::Image* play = Panel("PlayDisc", ad->transform(), Color::white(), /*round=*/true);
    At(play->rectTransform(), {-84, 0}, {80, 80});
    engine::Image* triangle = Icon("PlayIcon", play->transform(), ShellIcon::Play, kBlue, 46);
    // Moved 4 to the right because a triangle centred by its box looks too far left inside a disc.
    At(triangle->rectTransform(), {4, 0}, {46, 46});
    engine::Text* free = Label("AdText", ad->transform(), "FREE", 50, Color::white());
    At(free->rectTransform(), {54, 0}, {150, 60});
    ad->gameObject()->SetActive(false);

    // The fields are filled only after AddComponent returns, so nothing that runs inside that call
    // can rely on them.
    auto* upgrade = card->gameObject()->AddComponent<tessel::UpgradeButton>();
    upgrade->upgradeType = look.type;
    upgrade->lvText = level;
    upgrade->priceText = price;
    upgrade->descriptionText = name;
    upgrade->adButtonsGO = ad->gameObject();
    return upgrade;
}

// The red disc with "!" in a white rim at a corner of an entry; hidden until an upgrade is
// affordable.
engine::Transform* WarningIcon(engine::Transform* parent, Vector2 position) {
    engine::Image* rim = Panel("WarningIcon", parent, Color::white(), /*round=*/true);
    At(rim->rectTransform(), position, {74, 74}, {1, 1});
    // The disc is 62 across inside a rim of 74, which leaves a white ring 6 wide.
    engine::Image* disc = Panel("Disc", rim->transform(), kRed, /*round=*/true);
    At(disc->rectTransform(), {0, 0}, {62, 62});
    Icon("Mark", disc->transform(), ShellIcon::Exclaim, Color::white(), 42);
    // Disc and mark are children of the rim, so switching this one object shows or hides the whole
    // icon.
    rim->gameObject()->SetActive(false);
    return rim->transform();
}

// Wires an entry, whichever its layout: the face becomes the button, and the toggle gets that
// entry's own back image, label and warning. Only the two upgrade cards are shared between the
// entries.
tessel::UpgradePanelButton* MakeToggle(engine::Image* face, engine::GameObject* back,
                                       engine::Text* label, engine::Transform* warning,
                                       tessel::UpgradeButton* length,
                                       tessel::UpgradeButton* speed) {
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    auto* toggle = face->gameObject()->AddComponent<tessel::UpgradePanelButton>();
    toggle->backImage = back;
    toggle->upgradeButtonText.emplace_back(label);
    toggle->warningIconTR = warning;
    toggle->upgradeButtons = {length, speed};
    return toggle;
}

// The usual entry: a pill reading "UPGRADE" at the left above the shop; blue "BACK" while open.
void BuildPillEntry(engine::Transform* parent, tessel::UpgradeButton* length,
                    tessel::UpgradeButton* speed, float shopHeight) {
    engine::Image* face = UIFactory::CreateImage(
        "UpgradePanelButton", parent, engine::BuiltinSprites::RoundedRect(), kSpeedColour);
    // The parent strip lies on the bottom edge with no height, so this is measured from there: a
    // shop 400 high puts the pill's lower edge at 418.
    At(face->rectTransform(), {24, shopHeight + kEntryGap}, {340, 112}, {0, 0}, {0, 0});
    engine::Image* arrow = Icon("Arrow", face->transform(), ShellIcon::ArrowUp, Color::white(), 56);
    At(arrow->rectTransform(), {54, 0}, {56, 56}, {0, 0.5f});
    // While open: blue, the arrow pointing back down to the shop.
    engine::Image* back = Panel("BackImage", face->transform(), kOpenColour);
    // Made after the up arrow but before the label and the warning, so the sheet hides the arrow
    // while the caption and the icon stay on top. Keep this order of creation.
    UIFactory::Stretch(back->rectTransform());
    engine::Image* down = Icon("Arrow", back->transform(), ShellIcon::ArrowUp, Color::white(), 56);
    At(down->rectTransform(), {54, 0}, {56, 56}, {0, 0.5f});
    down->transform()->SetLocalEulerAngles({0, 0, 180});
    back->gameObject()->SetActive(false);
    engine::Text* label = Label("UpgradeLabel", face->transform(),
                                tessel::UpgradePanelButton::kClosedLabel, 44, Color::white());
    label->autoSize = true;
    label->fontSizeMin = 30;
    label->fontSizeMax = 44;
    // Stretched over the pill, then narrowed by 112 and moved 40 right: in a pill 340 wide the
    // caption runs from 96 to 324, clear of the arrow centred at 54.
    UIFactory::Place(label->rectTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-112, -12});
    engine::Transform* warning = WarningIcon(face->transform(), {14, 14});
    tessel::UpgradePanelButton* toggle =
        MakeToggle(face, back->gameObject(), label, warning, length, speed);
    (void)toggle;
}

// The other layout: a round button at the right above the shop with its caption under it.
engine::GameObject* BuildRoundEntry(engine::Transform* parent, tessel::UpgradeButton* length,
                                    tessel::UpgradeButton* speed, float shopHeight) {
    // The holder keeps the button and its caption under one object, so the whole layout can be
    // switched at once. Its height of 200 fits the face (150) and the caption (44) with 6 between
    // them.
    engine::RectTransform* holder = UIFactory::CreateElement("UpgradeRound", parent);
    At(holder, {-24, shopHeight + kEntryGap}, {170, 200}, {1, 0}, {1, 0});
    engine::Image* face = UIFactory::CreateImage("UpgradeRoundButton", holder->transform(),
                                                 engine::BuiltinSprites::Circle(), kSpeedColour);
    At(face->rectTransform(), {0, 0}, {150, 150}, {0.5f, 1}, {0.5f, 1});
    Icon("Arrow", face->transform(), ShellIcon::ArrowUp, Color::white(), 84);
    engine::Image* back = Panel("BackImage", face->transform(), kOpenColour, /*round=*/true);
    UIFactory::Stretch(back->rectTransform());
    engine::Image* down = Icon("Arrow", back->transform(), ShellIcon::ArrowUp, Color::white(), 84);
    down->transform()->SetLocalEulerAngles({0, 0, 180});
    back->gameObject()->SetActive(false);
    engine::Text* label = Label("UpgradeRoundLabel", holder->transform(),
                                tessel::UpgradePanelButton::kClosedLabel, 34, Color::white());
    // The caption lies outside the round face with no panel behind it, so the dark outline keeps
    // the white letters readable over the farm.
    label->outlineWidth = 0.2f;
    label->outlineColor = kInk;
    At(label->rectTransform(), {0, 0}, {170, 44}, {0.5f, 0}, {0.5f, 0});
    engine::Transform* warning = WarningIcon(face->transform(), {8, 8});
    MakeToggle(face, back->gameObject(), label, warning, length, speed);
    // Starts hidden, so that the pill alone shows until the version controller given this object
    // in Build switches it on.
    holder->gameObject()->SetActive(false);
    return holder->gameObject();
}

}  // namespace

void Build() {
    tessel::CanvasManager* manager = tessel::CanvasManager::Instance();
    // Without a manager both pointers stay null, so the single assertion below reports a missing
    // manager, panel or shop alike.
    engine::GameObject* panel = manager != nullptr ? manager->upgradePanel.get() : nullptr;
    engine::GameObject* shop = manager != nullptr ? manager->scrollPanel.get() : nullptr;
    ENGINE_ASSERT(panel != nullptr && shop != nullptr,
                  "the upgrade cards are built in the shell canvas's upgrade panel");
    engine::Transform* canvas = panel->transform()->parent();
    // Read once, so the entries do not follow a later change of the shop's height. sizeDelta is
    // the real height only as long as the shop's anchors do not stretch it vertically.
    float shopHeight = shop->GetComponent<engine::RectTransform>()->sizeDelta().y;

    // A tinted sheet behind the cards ties them together over the farm.
    engine::Image* cards = Panel("UpgradeCards", panel->transform(), kGlass);
    // As tall as the panel and 1028 wide, which leaves a margin of 14 on either side of the cards.
    UIFactory::Place(cards->rectTransform(), {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0},
                     {kCardWidth + 28.0f, 0});
    tessel::UpgradeButton* length = BuildCard(
        cards->transform(),
        {"LengthUpgradeButton", tessel::UpgradeType::Length, ShellIcon::Stretch, kLengthColour},
        kCardsTop);
    tessel::UpgradeButton* speed =
        BuildCard(cards->transform(),
                  {"SpeedUpgradeButton", tessel::UpgradeType::Speed, ShellIcon::Bolt, kSpeedColour},
                  kCardsTop + kCardHeight + kCardGap);

    // The entries rest above the shop, moving up with it over a banner.
    engine::RectTransform* entry = UIFactory::CreateElement("UpgradeEntry", canvas);
    // A strip of no height across the canvas's bottom edge. Both layouts measure their offsets
    // from it, so moving the strip moves them together.
    UIFactory::Place(entry, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    SitsOnBanner(entry);
    engine::RectTransform* usual = UIFactory::CreateElement("UpgradeEntryPill", entry->transform());
    UIFactory::Stretch(usual);
    BuildPillEntry(usual->transform(), length, speed, shopHeight);
    engine::GameObject* round = BuildRoundEntry(entry->transform(), length, speed, shopHeight);
    // Sits on the pill's holder, which starts active, and points to the round layout, which starts
    // hidden; both have to be built by now.
    auto* version = usual->gameObject()->AddComponent<tessel::UpgradePanelVersionController>();
    version->upgradeButton = round;
}

}  // namespace content::UpgradePanelContent
