#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Canvas;
class FrameBuilder;
class RectTransform;
class Texture2D;

// Writes a graphic's triangles, given in its rect's local space, into the frame.
class UIMeshWriter {
public:
    UIMeshWriter(FrameBuilder& builder, const Matrix4x4& localToWorld)
        : builder_(builder), toWorld_(localToWorld) {}
    std::uint32_t Vertex(Vector2 local, Vector2 uv, Color c, std::uint8_t mode = 0,
                         std::uint8_t dilate = 128, std::uint8_t softness = 0);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // a, b, c, d in order around.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void Quad(const Rect& local, const Rect& uv, Color c);

private:
    FrameBuilder& builder_;
    const Matrix4x4& toWorld_;
};

// Something a canvas draws inside its RectTransform: images and texts. Its colour times the
// state tint (buttons press it) times the alpha of enclosing canvas groups is what is drawn.
// Raycast targets are what the event system finds under the pointer.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;
    // For graphics in the world (labels): drawn among other transparent things by this order.
    int sortingOrder = 0;

    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

    RectTransform* rectTransform();
    // The nearest canvas above (or on) this object, or nullptr for a world label.
    Canvas* canvas() const;

    // Whether a point of the rect's local space hits this graphic.
    virtual bool ContainsLocalPoint(Vector2 local);
    // Adds the graphic to the frame with this extra alpha (from canvas groups).
    void Draw(FrameBuilder& builder, float alpha);

    // Set by the screen overlay when it draws this graphic in the current frame.
    void MarkDrawnByOverlay(long long frameId) { overlayFrame_ = frameId; }
    bool drawnByOverlay(long long frameId) const { return overlayFrame_ == frameId; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual const Texture2D* mainTexture() const { return nullptr; }
    virtual const Texture2D* fontAtlas() const { return nullptr; }
    // Writes the triangles, coloured `tint`.
    virtual void PopulateMesh(UIMeshWriter& writer, Color tint) = 0;

private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
    RectTransform* rect_ = nullptr;
    long long overlayFrame_ = -1;
};

// Fades and blocks a whole subtree: alphas multiply down the hierarchy; blocksRaycasts false
// makes everything below it invisible to the pointer; interactable false disables buttons below.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Clips the drawing (and the pointer's view) of everything below it to its own rectangle.
class RectMask : public Behaviour {};

}  // namespace engine
