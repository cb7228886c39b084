/*
 * Small builders for the shell's images, labels and buttons, so that its screens share one look
 * and one tap sound. Panel, Label and Icon make parts that ignore raycasts, leaving taps to the
 * button they lie on. Apart from Icon, the builders leave position and size to the caller, who
 * normally sets them with At. OnTap is the way to attach an action with the sound.
 */
#include "content/ShellWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/framework/AudioManager.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/UISizeSetter.h"

namespace content::shell {

using engine::UIFactory;

// Both anchor corners are the same point, so the size is absolute and doesn't follow the parent. A
// widget that must stretch needs Place or Stretch instead.
void At(engine::RectTransform* rect, engine::Vector2 position, engine::Vector2 size,
        engine::Vector2 anchor, engine::Vector2 pivot) {
    UIFactory::Place(rect, anchor, anchor, pivot, position, size);
}

engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Color color,
                     bool round) {
    engine::Image* image = UIFactory::CreateImage(
        name, parent,
        round ? engine::BuiltinSprites::Circle() : engine::BuiltinSprites::RoundedRect(), color);
    // A panel used as a backdrop therefore doesn't hold back taps on what lies behind it.
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    float size, engine::Color color, bool bold) {
    engine::Text* label = UIFactory::CreateText(name, parent, text, size, color);
    label->bold = bold;
    label->raycastTarget = false;
    // Text stays on one line, so a long one needs autoSize or a wider rectangle.
    label->wordWrap = false;
    return label;
}

engine::Image* Icon(const std::string& name, engine::Transform* parent, ShellIcon icon,
                    engine::Color color, float size) {
    engine::Image* image = UIFactory::CreateImage(name, parent, GetShellIcon(icon), color);
    image->raycastTarget = false;
    At(image->rectTransform(), {0.0f, 0.0f}, {size, size});
    return image;
}

engine::Button* TextButton(const std::string& name, engine::Transform* parent,
                           const std::string& text, engine::Color color, float fontSize) {
    engine::Button* button =
        UIFactory::CreateButton(name, parent, text, color, engine::Color::white(), fontSize);
    if (auto* label = button->GetComponentInChildren<engine::Text>())
        label->wordWrap = false;
    return button;
}

engine::Button* IconButton(const std::string& name, engine::Transform* parent, ShellIcon icon,
                           engine::Color color, float size) {
    engine::Image* disc =
        UIFactory::CreateImage(name, parent, engine::BuiltinSprites::Circle(), color);
    auto* button = disc->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(disc);
    // The size given only scales the glyph: 120 makes it 74.4 wide. The disc itself isn't resized,
    // so the caller must give it the same size through At.
    Icon("Icon", disc->transform(), icon, engine::Color::white(), size * 0.62f);
    return button;
}

// Stores a resting height for each kind of screen, equal to that screen's banner height, so the
// rectangle's bottom can stand on the banner's top edge.
void SitsOnBanner(engine::RectTransform* rect) {
    auto* sizer = rect->gameObject()->AddComponent<tessel::UISizeSetter>();
    sizer->isEffectFromBanner = true;
    sizer->lowPhonePosDependsBanner = {0, tessel::CanvasManager::kLowPhoneBannerHeight, 0};
    sizer->highPhonePosDependsBanner = {0, tessel::CanvasManager::kHighPhoneBannerHeight, 0};
    sizer->iPadPosDependsBanner = {0, tessel::CanvasManager::kTabletBannerHeight, 0};
}

void OnTap(engine::Button* button, std::function<void()> action) {
    button->onClick.AddListener(
        [action = std::move(action)] {
            // The sound comes first, so a tap is heard even when the action finds nothing to do.
            Velmora::AudioManager::Play(tessel::AudioType::ButtonTap);
            action();
        },
        button);
}

}  // namespace content::shell
