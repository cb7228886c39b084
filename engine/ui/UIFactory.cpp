/*
 * Builds interface objects in code, each starting from MakeObject(), which supplies the layer and
 * the RectTransform. The other functions add a component and set its starting values, and the
 * larger ones are built from the smaller: a button is an image with a text inside, and a world
 * label is a text moved to another layer and scaled. The returned pointers let the caller go on
 * adjusting the result.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A negative layer index means no layer has that name, and the object then stays on the one it was
// created with.
GameObject* MakeObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    int ui = LayerMask::NameToLayer("UI");
    if (ui >= 0)
        go->SetLayer(ui);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace

Canvas* UIFactory::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = MakeObject(name, nullptr);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->UpdateRoot();
    return canvas;
}

RectTransform* UIFactory::CreateElement(const std::string& name, Transform* parent) {
    return MakeObject(name, parent)->GetComponent<RectTransform>();
}

// `rect` must not be null.
void UIFactory::Place(RectTransform* rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition, Vector2 sizeDelta) {
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
}

void UIFactory::Stretch(RectTransform* rect, float inset) {
    // With the anchors at the parent's corners, the size delta is added to the parent's size: a
    // parent 200 wide with inset 8 gives 200 - 16 = 184, centred, so 8 is left on each side.
    Place(rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2.0f * inset, -2.0f * inset});
}

Image* UIFactory::CreateImage(const std::string& name, Transform* parent, Sprite* sprite,
                              Color color) {
    GameObject* go = MakeObject(name, parent);
    Image* image = go->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // A border marks the parts that should keep their size, so such a sprite is drawn sliced
    // instead of being stretched whole.
    if (sprite != nullptr && !sprite->border().empty())
        image->type = ImageType::Sliced;
    return image;
}

Text* UIFactory::CreateText(const std::string& name, Transform* parent, const std::string& text,
                            float fontSize, Color color) {
    GameObject* go = MakeObject(name, parent);
    Text* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    return label;
}

Text* UIFactory::CreateWorldLabel(const std::string& name, Transform* parent,
                                  const std::string& text, float worldHeight, float width,
                                  float fontSize) {
    Text* label = CreateText(name, parent, text, fontSize);
    // CreateText() has put the label on the interface layer, so it is moved here.
    label->gameObject()->SetLayer(0);
    // The font's line is about 1.16 times its size.
    float scale = worldHeight / (fontSize * 1.16f);
    label->transform()->SetLocalScale({scale, scale, scale});
    label->rectTransform()->SetSizeDelta({width / scale, fontSize * 1.3f});
    // A long text runs past the rect on one line, which keeps the requested line height
    // meaningful.
    label->wordWrap = false;
    return label;
}

Button* UIFactory::CreateButton(const std::string& name, Transform* parent,
                                const std::string& label, Color background, Color labelColor,
                                float fontSize) {
    Image* image = CreateImage(name, parent, BuiltinSprites::RoundedRect(), background);
    Button* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    Text* text = CreateText("Label", image->transform(), label, fontSize, labelColor);
    // The label covers most of the image, so it must let the pointer through to the graphic
    // beneath.
    text->raycastTarget = false;
    text->bold = true;
    Stretch(text->rectTransform(), 8.0f);
    return button;
}

}  // namespace engine
