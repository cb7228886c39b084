/*
 * Builds the simulated ad screen in code and keeps it up to date. BuildAdScreen creates a canvas
 * with a banner strip and a full-screen panel, both inactive, and stores references to their
 * changing parts in the AdScreenView. OpenFullScreen records the ad's kind and length, shows the
 * panel and draws the first countdown; later ShowCountdown calls draw from those two stored
 * values, so an ad has to be opened before it is counted down. Presses on the close button and the
 * banner leave through the view's onClose and onBannerClick callbacks.
 */
#include "content/AdScreenView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/ScreenVeil.h"
#include "sdk/MediationSdk.h"

namespace content {

namespace {

using engine::Color;
using engine::UIFactory;

// The height the banner is drawn for; a shorter strip scales it down.
constexpr float kBannerDesignHeight = 150.0f;
constexpr float kBannerDesignWidth = 1080.0f;

const Color kBackdrop(0.06f, 0.08f, 0.15f);
const Color kInk(0.11f, 0.15f, 0.27f);
const Color kMuted(0.42f, 0.47f, 0.58f);
const Color kAmber(1.0f, 0.76f, 0.18f);
const Color kSky(0.55f, 0.82f, 0.98f);
const Color kMeadow(0.40f, 0.76f, 0.35f);
const Color kSkipGrey(0.36f, 0.40f, 0.50f);
const Color kCloseGreen(0.30f, 0.69f, 0.31f);
const Color kLinkBlue(0.20f, 0.52f, 0.90f);

// Both anchors are the same point, so the size is the shape's own and the position is the offset
// of its centre from that point. Shapes are no raycast targets, so one drawn over the banner does
// not take the press meant for the strip behind it.
engine::Image* Shape(const std::string& name, engine::Transform* parent, engine::Sprite* sprite,
                     Color color, engine::Vector2 anchor, engine::Vector2 position,
                     engine::Vector2 size) {
    engine::Image* image = UIFactory::CreateImage(name, parent, sprite, color);
    image->raycastTarget = false;
    UIFactory::Place(image->rectTransform(), anchor, anchor, {0.5f, 0.5f}, position, size);
    return image;
}

// Placed by the same rule as Shape, with the box as the size, and likewise transparent to presses.
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    float size, Color color, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 box, bool bold = false) {
    engine::Text* label = UIFactory::CreateText(name, parent, text, size, color);
    label->raycastTarget = false;
    label->bold = bold;
    UIFactory::Place(label->rectTransform(), anchor, anchor, {0.5f, 0.5f}, position, box);
    return label;
}

// A small landscape so the panel reads as an advertisement, not as a dialog of the game. Every
// shape stays inside the sky (nothing clips), the ground hiding the lower half of the hills.
void BuildPoster(engine::Transform* card) {
    engine::Sprite* rounded = engine::BuiltinSprites::RoundedRect();
    engine::Sprite* disc = engine::BuiltinSprites::Circle();
    // Hung from the card's top edge: the centre at -300 and a height of 520 cover 40 to 560 units
    // below the top. The kind label, whose top is 370 above the bottom of the 960 high card,
    // starts at 590, so the two do not touch.
    engine::Image* sky =
        Shape("Sky", card, rounded, kSky, {0.5f, 1.0f}, {0.0f, -300.0f}, {800.0f, 520.0f});
    engine::Transform* s = sky->transform();
    engine::Vector2 centre{0.5f, 0.5f};
    Shape("Sun", s, disc, Color(1.0f, 0.86f, 0.30f), centre, {230.0f, 110.0f}, {170.0f, 170.0f});
    // Each row is x, y and diameter. The first three discs overlap into one cloud and the last
    // three into another.
    for (auto [x, y, d] :
         {std::array<float, 3>{-250.0f, 140.0f, 100.0f},
          std::array<float, 3>{-185.0f, 155.0f, 130.0f},
          std::array<float, 3>{-120.0f, 140.0f, 95.0f}, std::array<float, 3>{50.0f, 40.0f, 70.0f},
          std::array<float, 3>{100.0f, 50.0f, 90.0f}, std::array<float, 3>{150.0f, 40.0f, 65.0f}})
        Shape("Cloud", s, disc, Color::white(), centre, {x, y}, {d, d});
    // The hill's lowest point is -140 - 120 = -260, exactly the sky's lower edge (half of 520). A
    // lower or taller hill would stick out, since the sky does not clip its children.
    Shape("Hill", s, disc, Color(0.50f, 0.84f, 0.42f), centre, {-150.0f, -140.0f},
          {460.0f, 240.0f});
    Shape("Hill", s, disc, kMeadow, centre, {170.0f, -150.0f}, {440.0f, 220.0f});
    Shape("Ground", s, rounded, Color(0.33f, 0.66f, 0.30f), {0.5f, 0.0f}, {0.0f, 55.0f},
          {800.0f, 110.0f});
}

// Fills the references that OpenFullScreen and ShowCountdown write through. The texts given here
// for the kind, the seconds and the button are overwritten at each opening, so changing them here
// does not change what a player reads.
void BuildPanel(AdScreenView* view, engine::Transform* root) {
    engine::Sprite* rounded = engine::BuiltinSprites::RoundedRect();
    engine::Image* backdrop =
        UIFactory::CreateImage(AdScreenView::kPanelName, root, nullptr, kBackdrop);
    UIFactory::Stretch(backdrop->rectTransform());
    backdrop->gameObject()->AddComponent<tessel::ScreenVeil>();
    engine::Transform* panel = backdrop->transform();
    view->panel = backdrop->gameObject();

    engine::Image* tag =
        Shape("AdTag", panel, rounded, kAmber, {0.0f, 1.0f}, {210.0f, -110.0f}, {340.0f, 90.0f});
    Label("AdTagLabel", tag->transform(), "SIMULATED AD", 38.0f, kInk, {0.5f, 0.5f}, {0.0f, 0.0f},
          {320.0f, 80.0f}, true);

    engine::Image* badge =
        Shape("AdCountdown", panel, engine::BuiltinSprites::Circle(),
              Color(1.0f, 1.0f, 1.0f, 0.16f), {1.0f, 1.0f}, {-115.0f, -110.0f}, {130.0f, 130.0f});
    view->countdownBadge = badge;
    view->countdownLabel = Label("AdSeconds", badge->transform(), "5", 64.0f, Color::white(),
                                 {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f}, true);

    engine::Image* card = Shape("AdCard", panel, rounded, Color::white(), {0.5f, 0.5f},
                                {0.0f, 110.0f}, {880.0f, 960.0f});
    engine::Transform* c = card->transform();
    BuildPoster(c);
    engine::Vector2 bottom{0.5f, 0.0f};
    view->kindLabel = Label("AdKind", c, "REWARDED VIDEO", 36.0f, kLinkBlue, bottom, {0.0f, 340.0f},
                            {800.0f, 60.0f}, true);
    Label("AdTitle", c, "Simulated Advertisement", 54.0f, kInk, bottom, {0.0f, 255.0f},
          {840.0f, 90.0f}, true);
    Label("AdBody", c, "A stand-in for a real advertisement.\nNo ad network is contacted.", 40.0f,
          kMuted, bottom, {0.0f, 125.0f}, {800.0f, 130.0f});

    // The track and the bar share one place and size. The bar is created second and so draws over
    // the track, which shows only where the bar is not yet filled.
    Shape("ProgressTrack", panel, rounded, Color(1.0f, 1.0f, 1.0f, 0.14f), bottom, {0.0f, 500.0f},
          {880.0f, 34.0f});
    engine::Image* bar =
        Shape("Progress", panel, rounded, kAmber, bottom, {0.0f, 500.0f}, {880.0f, 34.0f});
    // A filled image shows a share of its width without being resized: a fill amount of 0.25 shows
    // 220 of the 880 units.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    view->progressBar = bar;
    view->hintLabel = Label("AdHint", panel, "", 42.0f, Color(1.0f, 1.0f, 1.0f, 0.85f), bottom,
                            {0.0f, 415.0f}, {960.0f, 80.0f});

    engine::Button* close = UIFactory::CreateButton(AdScreenView::kCloseButtonName, panel, "SKIP",
                                                    kSkipGrey, Color::white(), 56.0f);
    UIFactory::Place(close->GetComponent<engine::RectTransform>(), bottom, bottom, {0.5f, 0.5f},
                     {0.0f, 250.0f}, {560.0f, 160.0f});
    view->closeButton = close;
    view->closeLabel = close->GetComponentInChildren<engine::Text>();
    // The handler keeps a Ref and resolves it at each press instead of holding the raw pointer, so
    // a view that no longer exists gives null. onClose is tested too, because whoever drives the
    // screen may not have set it.
    engine::Ref<AdScreenView> self(view);
    close->onClick.AddListener(
        [self] {
            if (AdScreenView* live = self.get(); live != nullptr && live->onClose)
                live->onClose();
        },
        view);
    backdrop->gameObject()->SetActive(false);
}

void BuildBanner(AdScreenView* view, engine::Transform* root) {
    engine::Sprite* rounded = engine::BuiltinSprites::RoundedRect();
    engine::Image* strip = UIFactory::CreateImage(AdScreenView::kBannerName, root, nullptr,
                                                  Color(0.98f, 0.97f, 0.93f));
    // The anchors run from the left to the right edge and the extra width is 0, so the strip is as
    // wide as the canvas. The pivot at the bottom keeps the lower edge in place when
    // SetBannerVisible changes the height.
    UIFactory::Place(strip->rectTransform(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                     {0.0f, kBannerDesignHeight});
    // The button sits on the strip itself, so a press anywhere on the banner counts, not only one
    // on the OPEN shape, which is a plain image.
    engine::Button* click = strip->gameObject()->AddComponent<engine::Button>();
    click->SetTargetGraphic(strip);
    engine::Ref<AdScreenView> self(view);
    click->onClick.AddListener(
        [self] {
            if (AdScreenView* live = self.get(); live != nullptr && live->onBannerClick)
                live->onBannerClick();
        },
        view);
    engine::Transform* s = strip->transform();
    engine::Image* edge = UIFactory::CreateImage("Edge", s, nullptr, Color(0.85f, 0.83f, 0.76f));
    edge->raycastTarget = false;
    UIFactory::Place(edge->rectTransform(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                     {0.0f, 4.0f});
    // The advertisement itself: drawn for a phone's strip and scaled to the strip the game
    // keeps for this device, centred in it as a banner of fixed size is.
    engine::RectTransform* content = UIFactory::CreateElement("Content", s);
    // The children below are placed in the units of this fixed 1080 by 150 box. SetBannerVisible
    // scales the box as a whole, so none of them needs its own layout for a narrower or shorter
    // strip.
    UIFactory::Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                     {kBannerDesignWidth, kBannerDesignHeight});
    view->bannerContent = content;
    s = content->transform();
    engine::Vector2 left{0.0f, 0.5f};
    // The tag covers 40 to 150 from the left, the title 470 - 280 = 190 to 750, and the OPEN shape
    // 820 to 1040. Widening one of them has to respect these gaps.
    engine::Text* title = Label("Title", s, "Simulated banner ad", 44.0f, kInk, left,
                                {470.0f, 20.0f}, {560.0f, 60.0f}, true);
    title->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* body = Label("Body", s, "A stand-in for a real banner", 32.0f, kMuted, left,
                               {470.0f, -30.0f}, {560.0f, 50.0f});
    body->alignment = engine::TextAnchor::MiddleLeft;
    engine::Image* tag = Shape("AdTag", s, rounded, kAmber, left, {95.0f, 0.0f}, {110.0f, 70.0f});
    Label("Label", tag->transform(), "AD", 36.0f, kInk, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 60.0f},
          true);
    engine::Image* open =
        Shape("Open", s, rounded, kLinkBlue, {1.0f, 0.5f}, {-150.0f, 0.0f}, {220.0f, 96.0f});
    Label("Label", open->transform(), "OPEN", 40.0f, Color::white(), {0.5f, 0.5f}, {0.0f, 0.0f},
          {200.0f, 80.0f}, true);
    strip->gameObject()->SetActive(false);
    view->banner = strip->gameObject();
}

// The template function for the ad screen. The view must be attached before the two build steps,
// since both store their parts in it.
engine::GameObject* BuildAdScreen() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Ad Canvas", 1000);
    auto* view = canvas->gameObject()->AddComponent<AdScreenView>();
    // The banner first, so the full-screen panel draws over it.
    BuildBanner(view, canvas->transform());
    BuildPanel(view, canvas->transform());
    return canvas->gameObject();
}

}  // namespace

void AdScreenView::OpenFullScreen(sdk::AdUnit unit, float seconds) {
    unit_ = unit;
    // ShowCountdown divides by this length, so zero or a negative value becomes 1. Opening with 0
    // seconds then gives a fill of 1 - 0 / 1, a full bar at once.
    length_ = seconds > 0.0f ? seconds : 1.0f;
    bool rewarded = unit == sdk::AdUnit::RewardedVideo;
    if (engine::Text* kind = kindLabel.get())
        kind->SetText(rewarded ? "REWARDED VIDEO" : "INTERSTITIAL");
    if (engine::GameObject* p = panel.get())
        p->SetActive(true);
    // Comes last because it reads unit_ and length_. A rewarded video has its button from the
    // start; an interstitial gets one when a later call passes closable as true.
    ShowCountdown(seconds, rewarded);
}

// Redraws everything that depends on the time from the arguments and the stored kind and length,
// and keeps no count of its own, so the caller owns the clock. A part whose reference is gone is
// skipped and the others are still updated.
void AdScreenView::ShowCountdown(float secondsLeft, bool closable) {
    bool over = secondsLeft <= 0.0f;
    bool rewarded = unit_ == sdk::AdUnit::RewardedVideo;
    if (engine::Image* badge = countdownBadge.get())
        badge->gameObject()->SetActive(!over);
    // Rounded up, so that 4.2 seconds read as 5 and the last 0.3 as 1. Zero is reached only when
    // the ad is over, and then the badge is hidden.
    if (engine::Text* seconds = countdownLabel.get())
        seconds->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
    // Fills as the time runs out: with 6 of 15 seconds left the bar stands at 1 - 6 / 15 = 0.6.
    if (engine::Image* bar = progressBar.get())
        bar->SetFillAmount(1.0f - secondsLeft / length_);
    if (engine::Text* hint = hintLabel.get()) {
        if (!rewarded) {
            hint->SetText(over ? "Thanks for watching" : "The game goes on after this ad");
        } else {
            hint->SetText(over ? "Reward earned! Close the ad to collect it"
                               : "Watch to the end to earn your reward");
        }
    }
    if (engine::Button* close = closeButton.get()) {
        close->gameObject()->SetActive(closable);
        // closable decides whether the button is there, this flag how it looks. Only a rewarded
        // video that is still running says SKIP, as closing it then comes before the reward is
        // earned.
        bool skip = rewarded && !over;
        if (engine::Image* look = close->GetComponent<engine::Image>())
            look->SetColor(skip ? kSkipGrey : kCloseGreen);
        if (engine::Text* label = closeLabel.get())
            label->SetText(skip ? "SKIP" : "CLOSE");
    }
}

void AdScreenView::CloseFullScreen() {
    if (engine::GameObject* p = panel.get())
        p->SetActive(false);
}

void AdScreenView::SetBannerVisible(bool visible) {
    engine::GameObject* b = banner.get();
    if (b == nullptr)
        return;
    // The size is worked out at each showing and not while hiding, so a changed strip height takes
    // effect with the next call that passes true.
    if (visible) {
        // As tall as the strip the game leaves free for it on this device.
        const float height = tessel::CanvasManager::BannerHeight();
        if (auto* strip = b->GetComponent<engine::RectTransform>())
            strip->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
        if (engine::RectTransform* content = bannerContent.get()) {
            // As tall as the strip, and never wider than the screen: a tall narrow phone has
            // less than the design's width.
            auto* strip = b->GetComponent<engine::RectTransform>();
            const float width = strip != nullptr ? strip->rect().width : kBannerDesignWidth;
            // The smaller ratio wins, so the content fits both ways. A strip 150 high and 900 wide
            // gives min(1, 0.833), content 900 wide and 125 high. A width of zero or less counts
            // as the full design width, since its ratio would shrink the content to nothing or
            // mirror it.
            const float scale = std::min(height / kBannerDesignHeight,
                                         width > 0.0f ? width / kBannerDesignWidth : 1.0f);
            content->transform()->SetLocalScale({scale, scale, 1.0f});
        }
    }
    b->SetActive(visible);
}

// Hands over the function, not a finished screen, under the name that the simulated ad network
// defines for it.
void RegisterAdScreen(engine::World& world) {
    world.RegisterTemplate(sdk::MediationSdk::kScreenTemplate, BuildAdScreen);
}

}  // namespace content
