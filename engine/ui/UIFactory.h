#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class Button;
class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;

// Short ways to build user-interface trees in code. Every object made here is on layer "UI" and
// has a RectTransform, centred in its parent, 100x100 unless said otherwise.
struct UIFactory {
    // A screen-space canvas at the top of the scene.
    static Canvas* CreateCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
    static RectTransform* CreateElement(const std::string& name, Transform* parent);
    // Sets anchors, pivot, anchored position and size in one go.
    static void Place(RectTransform* rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition, Vector2 sizeDelta);
    // Fills the parent's rect, less `inset` on every side.
    static void Stretch(RectTransform* rect, float inset = 0.0f);
    static Image* CreateImage(const std::string& name, Transform* parent, Sprite* sprite = nullptr,
                              Color color = Color::white());
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text,
                            float fontSize = 36.0f, Color color = Color::white());
    // A label standing in the world (layer "Default", drawn by the cameras), whose line of text
    // at `fontSize` is about `worldHeight` units tall; its rect is `width` world units wide.
    static Text* CreateWorldLabel(const std::string& name, Transform* parent,
                                  const std::string& text, float worldHeight = 0.5f,
                                  float width = 3.0f, float fontSize = 48.0f);
    // A rounded panel sliced to its size, with a Button and a centred label (the button's first
    // child, a Text that ignores the pointer).
    static Button* CreateButton(const std::string& name, Transform* parent,
                                const std::string& label,
                                Color background = Color(0.30f, 0.69f, 0.31f, 1.0f),
                                Color labelColor = Color::white(), float fontSize = 40.0f);
};

}  // namespace engine
