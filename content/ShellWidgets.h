#pragma once

#include <functional>
#include <string>

#include "content/ShellIcons.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// Small builders shared by the shell's canvases: the look of its panels, labels and buttons.
namespace content::shell {

// The palette of the shell.
inline const engine::Color kInk(0.16f, 0.22f, 0.34f);           // dark text on light cards
inline const engine::Color kCard(0.99f, 0.97f, 0.93f);          // panel cards
inline const engine::Color kGlass(0.08f, 0.14f, 0.26f, 0.62f);  // badges over the farm
inline const engine::Color kDim(0.03f, 0.06f, 0.12f, 0.6f);     // behind an open panel
inline const engine::Color kGreen(0.30f, 0.74f, 0.38f);
inline const engine::Color kGrey(0.70f, 0.73f, 0.78f);
inline const engine::Color kBlue(0.27f, 0.55f, 0.93f);
inline const engine::Color kYellow(0.98f, 0.72f, 0.18f);
inline const engine::Color kRed(0.93f, 0.38f, 0.34f);
inline const engine::Color kGold(1.0f, 0.80f, 0.22f);

// Centre-anchored placement inside the parent.
void At(engine::RectTransform* rect, engine::Vector2 position, engine::Vector2 size,
        engine::Vector2 anchor = {0.5f, 0.5f}, engine::Vector2 pivot = {0.5f, 0.5f});

// A rounded panel (or a disc) that does not take taps.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Color color,
                     bool round = false);
// A label that does not take taps.
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    float size, engine::Color color, bool bold = true);
// A white icon, tinted.
engine::Image* Icon(const std::string& name, engine::Transform* parent, ShellIcon icon,
                    engine::Color color, float size);
// A rounded button with a bold white label.
engine::Button* TextButton(const std::string& name, engine::Transform* parent,
                           const std::string& text, engine::Color color, float fontSize = 46.0f);
// A round button with an icon.
engine::Button* IconButton(const std::string& name, engine::Transform* parent, ShellIcon icon,
                           engine::Color color, float size);
// Rests on the bottom edge, or on the banner strip while a banner is shown.
void SitsOnBanner(engine::RectTransform* rect);
// Runs `action` on a click, with the tap sound.
void OnTap(engine::Button* button, std::function<void()> action);

}  // namespace content::shell
