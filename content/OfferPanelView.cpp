/*
 * Builds the reward offer card, the boost badges and the free triangle's giver as objects, and
 * wires their parts into the game's components. BuildOfferPanel makes the canvas and the panel
 * component, BuildCard fills in the card and stores its texts, images and buttons in the panel,
 * and BuildAdButton adds the advertisement button with its controller. That controller is the link
 * to the second canvas: BuildBoostBadges takes it from the panel, so the card has to be built
 * before the badges. The panel's two visible parts, the dim and the card, are switched off once
 * they are wired.
 */
#include "content/OfferPanelView.h"

#include <string>

#include "content/OfferAssets.h"
#include "content/ShellWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/core/GameEnums.h"
#include "game/offers/OfferRWController.h"
#include "game/offers/OfferTimer.h"
#include "game/offers/RWOfferPanel.h"
#include "game/offers/TriangleOffer.h"
#include "game/ui/ScreenVeil.h"
#include "game/ui/UISizeSetter.h"

namespace content {

namespace {

using engine::Color;
using engine::UIFactory;
using engine::Vector2;
using namespace shell;

// The muted label of the decline button, dark enough to read on its pale grey.
const Color kSoftInk(0.36f, 0.42f, 0.52f);

// Over the settings and the island card, under the end panels, confetti and toasts.
constexpr int kOfferCanvasOrder = 155;
// Over the farm's own canvas, under every panel.
constexpr int kBoostCanvasOrder = 20;
// The badges sit under the top bar (which keeps clear of a tall phone's notch).
constexpr float kBadgeTop = 190.0f;
// 74 units lower than on other screens.
constexpr float kTallPhoneBadgeTop = 264.0f;
// The row's width, the badge spacing and the second badge's x are worked out from this and a gap
// of 30 written out in each place: 330, 180 and 180. Change the gap in all of them together.
constexpr float kBadgeSize = 150.0f;

// The advertisement button: a video badge and the label, big enough for a thumb.
engine::Button* BuildAdButton(engine::Transform* card, tessel::RWOfferPanel* panel) {
    engine::Image* back = UIFactory::CreateImage("OfferRWButton", card,
                                                 engine::BuiltinSprites::RoundedRect(), kGreen);
    At(back->rectTransform(), {0, 250}, {640, 170}, {0.5f, 0});
    auto* button = back->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    engine::Image* badge = Panel("OfferRWButtonBadge", back->transform(), Color::white(), true);
    At(badge->rectTransform(), {46, 0}, {112, 112}, {0, 0.5f}, {0, 0.5f});
    engine::Image* play =
        Icon("OfferRWButtonADIcon", badge->transform(), ShellIcon::Play, kGreen, 64);
    At(play->rectTransform(), {5, 0}, {64, 64});
    engine::Text* label = Label("OfferRWButtonText", back->transform(), "", 64, Color::white());
    label->autoSize = true;
    label->fontSizeMin = 40;
    label->fontSizeMax = 64;
    label->outlineWidth = 0.12f;
    label->outlineColor = Color(0.10f, 0.40f, 0.14f);
    // The label stretches over the button, then gives up 200 of its width and shifts 60 right. On
    // the 640 wide button that leaves it from 160 to 600, just clear of the badge, which ends at
    // 46 + 112 = 158.
    UIFactory::Place(label->rectTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-200, -20});

    // The controller lives on the button's own object and is stored in the panel too, because
    // BuildOfferPanel fetches it from there to tie it to the boost timers.
    auto* controller = back->gameObject()->AddComponent<tessel::OfferRWController>();
    controller->offerButton = button;
    panel->offerRWButton = button;
    panel->offerRWButtonBG = back;
    panel->offerRWButtonADIcon = play;
    panel->offerRWButtonText = label;
    panel->offerRWButtonController = controller;
    return button;
}

// Builds the card from the back to the front and at the end hands its parts to the panel. The
// texts start empty, and the star and the blue are starting values, since the wording and looks
// belong to the offers.
void BuildCard(engine::Transform* holder, tessel::RWOfferPanel* panel) {
    // The coloured frame is the offer's background; the cream face inside it holds the words.
    engine::Image* card = UIFactory::CreateImage("RWOfferPanel", holder,
                                                 engine::BuiltinSprites::RoundedRect(), kBlue);
    // The card takes touches itself, so a tap between its buttons does not go through to the dim
    // behind it.
    card->raycastTarget = true;
    At(card->rectTransform(), {0, -40}, {920, 1260});
    engine::Image* face = Panel("OfferFace", card->transform(), kCard);
    // Stretched to the card but 36 narrower and 136 lower, and shifted 50 down. That leaves a
    // border of 18 at the sides and the bottom and 68 + 50 = 118 at the top, where the heading
    // sits.
    UIFactory::Place(face->rectTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {-36, -136});

    engine::Text* heading = Label("OfferHeadingText", card->transform(), "", 76, Color::white());
    heading->outlineWidth = 0.1f;
    heading->outlineColor = Color(0, 0, 0, 0.25f);
    At(heading->rectTransform(), {0, -62}, {820, 100}, {0.5f, 1});

    engine::Image* disc = Panel("OfferIconDisc", face->transform(), Color::white(), true);
    At(disc->rectTransform(), {0, -190}, {290, 290}, {0.5f, 1});
    engine::Image* ring =
        UIFactory::CreateImage("OfferIconRing", disc->transform(), engine::BuiltinSprites::Ring(),
                               Color(0.85f, 0.86f, 0.90f));
    // Pure decoration, so it stays out of the way of touches.
    ring->raycastTarget = false;
    UIFactory::Stretch(ring->rectTransform());
    engine::Image* icon = Icon("OfferIcon", disc->transform(), ShellIcon::Star, kBlue, 200);

    engine::Text* multiplier = Label("OfferMultiplierText", face->transform(), "", 110, kGold);
    multiplier->outlineWidth = 0.16f;
    multiplier->outlineColor = Color(0.55f, 0.32f, 0.02f);
    At(multiplier->rectTransform(), {200, -120}, {260, 150}, {0.5f, 1});

    // This text shares the middle of the face with the two offline texts below, so an offer should
    // fill one set or the other. The offline offer's row leaves its description empty for that
    // reason.
    engine::Text* description = Label("OfferDescriptionText", face->transform(), "", 60, kInk);
    description->wordWrap = true;
    description->autoSize = true;
    description->fontSizeMin = 40;
    description->fontSizeMax = 60;
    At(description->rectTransform(), {0, 40}, {760, 240}, {0.5f, 0.5f});
    // The offline earnings: what the farm made, and what the video makes of it.
    engine::Text* title = Label("OfferTitleText", face->transform(), "", 60, kInk);
    title->wordWrap = true;
    At(title->rectTransform(), {0, 130}, {760, 220}, {0.5f, 0.5f});
    engine::Text* longDescription =
        Label("OfferLongDescriptionText", face->transform(), "", 64, kGreen);
    longDescription->wordWrap = true;
    At(longDescription->rectTransform(), {0, -100}, {760, 230}, {0.5f, 0.5f});

    BuildAdButton(card->transform(), panel);

    engine::Button* decline = TextButton("NoThanksButton", card->transform(), "No, thanks",
                                         Color(0.80f, 0.82f, 0.86f), 48);
    At(decline->GetComponent<engine::RectTransform>(), {0, 90}, {420, 120}, {0.5f, 0});
    // TextButton hands back the button alone, so its label is looked up among the children;
    // without one the recolouring is skipped.
    if (auto* label = decline->GetComponentInChildren<engine::Text>())
        label->SetColor(kSoftInk);

    // panelGO is needed as soon as BuildCard returns, because BuildOfferPanel hides the card
    // through it. The advertisement button's own fields were already set in BuildAdButton.
    panel->panelGO = card->gameObject();
    panel->offerBG = card;
    panel->offerIcon = icon;
    panel->offerHeadingText = heading;
    panel->offerDescription = description;
    panel->offerIncomeMultiplierText = multiplier;
    panel->offerTitleText = title;
    panel->offerLongDescriptionText = longDescription;
    panel->noThanksButton = decline;
}

// A round badge: the boost's picture on a disc, a ring that empties, the seconds left.
tessel::OfferTimer::BoostDisplay BuildBadge(engine::Transform* row, const std::string& name,
                                            tessel::OfferType offer, ShellIcon icon, Color color,
                                            float x) {
    engine::Image* badge = Panel(name + "Panel", row, Color(0.08f, 0.14f, 0.26f, 0.72f), true);
    At(badge->rectTransform(), {x, 0}, {kBadgeSize, kBadgeSize}, {0, 0.5f}, {0, 0.5f});
    engine::Image* fill = UIFactory::CreateImage(name + "Fill", badge->transform(),
                                                 engine::BuiltinSprites::Ring(), color);
    fill->raycastTarget = false;
    // A filled image shows just a part of its picture, here an arc of the ring, so the countdown
    // can shrink it through the fill amount without redrawing anything.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Radial360;
    fill->fillOrigin = 2;
    UIFactory::Stretch(fill->rectTransform(), 4);
    engine::Image* picture = Icon(name + "Icon", badge->transform(), icon, color, 70);
    At(picture->rectTransform(), {0, 22}, {70, 70});
    engine::Text* seconds = Label(name + "TimerText", badge->transform(), "", 46, Color::white());
    At(seconds->rectTransform(), {0, -36}, {120, 56});

    // The display ties the boost's kind to the objects that show it; the timer gets the whole
    // badge, its text and its ring from here.
    tessel::OfferTimer::BoostDisplay display;
    display.offer = offer;
    display.timerGO = badge->gameObject();
    display.timerText = seconds;
    display.fillImage = fill;
    return display;
}

// Builds the badge row on a canvas of its own, so the running boosts do not depend on whether the
// offer card is open. Needs the controller of a finished advertisement button.
void BuildBoostBadges(tessel::OfferRWController* button) {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Boost Canvas", kBoostCanvasOrder);
    engine::RectTransform* row = UIFactory::CreateElement("BoostTimers", canvas->transform());
    UIFactory::Place(row, {0, 1}, {0, 1}, {0, 1}, {36, -kBadgeTop},
                     {2 * kBadgeSize + 30, kBadgeSize});
    // The sizer holds one position per screen shape. The low phone value repeats the one given to
    // Place above, so keep the two equal.
    auto* sizer = row->gameObject()->AddComponent<tessel::UISizeSetter>();
    sizer->lowPhonePos = {36, -kBadgeTop, 0};
    sizer->highPhonePos = {36, -kTallPhoneBadgeTop, 0};
    sizer->iPadPos = {36, -kBadgeTop, 0};

    auto* timer = row->gameObject()->AddComponent<tessel::OfferTimer>();
    timer->offerRWButtonController = button;
    // The distance from one badge's left edge to the next, 150 + 30 = 180. It has to match the x
    // given to the second badge below.
    timer->badgeSpacing = kBadgeSize + 30;
    timer->displays.push_back(BuildBadge(row->transform(), "SpeedBoost",
                                         tessel::OfferType::IncrementSpeed, ShellIcon::Bolt,
                                         Color(0.45f, 0.78f, 1.0f), 0));
    timer->displays.push_back(BuildBadge(row->transform(), "IncomeBoost",
                                         tessel::OfferType::IncomeBoost, ShellIcon::Coins, kGold,
                                         kBadgeSize + 30));
    // The timer and the controller point at each other, so both links must be set: the timer's
    // above, the controller's here.
    button->offerTimer = timer;
}

}  // namespace

// Call it after RegisterOfferAssets, since the panel takes its offers from the registered assets.
// The holder itself stays active and just its children are hidden, so the panel component on it is
// not switched off with them.
void BuildOfferPanel() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Offer Canvas", kOfferCanvasOrder);
    engine::RectTransform* holder = UIFactory::CreateElement("RWOffer", canvas->transform());
    UIFactory::Stretch(holder);
    auto* panel = holder->gameObject()->AddComponent<tessel::RWOfferPanel>();
    panel->offers = OfferAssets();

    // Made before the card, so it comes first among the holder's children and the card lies over
    // it.
    engine::Image* dim =
        UIFactory::CreateImage("RWOfferPanelBG", holder->transform(), nullptr, kDim);
    UIFactory::Stretch(dim->rectTransform());
    dim->gameObject()->AddComponent<tessel::ScreenVeil>();
    panel->panelBG = dim->gameObject();
    BuildCard(holder->transform(), panel);
    dim->gameObject()->SetActive(false);
    panel->panelGO.get()->SetActive(false);

    // The controller exists only once BuildCard has run, through BuildAdButton.
    BuildBoostBadges(panel->offerRWButtonController.get());

    // A plain object outside both canvases, so hiding the card does not touch it.
    auto* triangle =
        engine::GameObject::Create("TriangleOffer")->AddComponent<tessel::TriangleOffer>();
    triangle->specificShape = tessel::FieldShape::Dot;
}

}  // namespace content
