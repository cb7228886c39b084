#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sdk/AdScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace content {

// The look of the simulated ad network: a full-screen panel that says plainly it is a simulated
// advertisement, counts down its length with a bar and offers its close button (for a rewarded
// video from the start, as "SKIP" until the reward is earned), and the banner strip along the
// bottom of the screen. It lives on its own canvas above everything, kept across scene loads.
class AdScreenView : public engine::Behaviour, public sdk::AdScreen {
public:
    // Names of the objects a script finds in the state dump.
    static constexpr const char* kPanelName = "AdPanel";
    static constexpr const char* kCloseButtonName = "AdCloseButton";
    static constexpr const char* kBannerName = "AdBanner";

    void OpenFullScreen(sdk::AdUnit unit, float seconds) override;
    void ShowCountdown(float secondsLeft, bool closable) override;
    void CloseFullScreen() override;
    void SetBannerVisible(bool visible) override;

    // Set by the template.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> kindLabel;
    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::Image> countdownBadge;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> hintLabel;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeLabel;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::RectTransform> bannerContent;

private:
    sdk::AdUnit unit_ = sdk::AdUnit::Interstitial;
    float length_ = 1.0f;
};

// Registers the template that the simulated ad network builds its screen from.
void RegisterAdScreen(engine::World& world);

}  // namespace content
