/*
 * Turns user-interface elements into triangles in the frame. Draw combines the element's colours
 * with the alpha it is given, opens a dynamic batch on the FrameBuilder, lets the subclass fill it
 * through PopulateMesh and closes it again. In between, UIMeshWriter carries each local point to
 * world space, so subclasses work only in rect coordinates. Enabling and disabling a graphic adds
 * it to and removes it from the CanvasSystem.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/FrameBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::uint32_t UIMeshWriter::Vertex(Vector2 local, Vector2 uv, Color c, std::uint8_t mode,
                                   std::uint8_t dilate, std::uint8_t softness) {
    DynVertex v = MakeVertex(toWorld_.MultiplyPoint3x4({local.x, local.y, 0}), uv, c);
    v.mode = mode;
    v.dilate = dilate;
    v.softness = softness;
    return builder_.AddVertex(v);
}

void UIMeshWriter::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    builder_.AddTriangle(a, b, c);
}

void UIMeshWriter::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    builder_.AddQuad(a, b, c, d);
}

void UIMeshWriter::Quad(const Rect& r, const Rect& uv, Color c) {
    // The corners run bottom-left, top-left, top-right, bottom-right, so the quad goes around its
    // outline and does not cross itself.
    std::uint32_t a = Vertex({r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, c);
    std::uint32_t b = Vertex({r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, c);
    std::uint32_t d = Vertex({r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c);
    std::uint32_t e = Vertex({r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, c);
    builder_.AddQuad(a, b, d, e);
}

RectTransform* Graphic::rectTransform() {
    // The cached pointer is looked up again once its component is no longer alive, and an object
    // without a RectTransform is given one, so calling this can change the object.
    if (rect_ == nullptr || !rect_->IsAlive()) {
        rect_ = GetComponent<RectTransform>();
        if (rect_ == nullptr)
            rect_ = gameObject()->AddComponent<RectTransform>();
    }
    return rect_;
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

bool Graphic::ContainsLocalPoint(Vector2 local) {
    Rect r = rectTransform()->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void Graphic::Draw(FrameBuilder& builder, float alpha) {
    Color tint = color_ * stateTint_;
    // Alphas multiply: a colour alpha of 0.5 under a group alpha of 0.5 draws at 0.25. At zero the
    // return comes before BeginDynamic, so no batch is left open.
    tint.a *= alpha;
    if (tint.a <= 0.0f)
        return;
    DynamicParams params;
    params.texture = mainTexture();
    params.fontAtlas = fontAtlas();
    params.blend = BlendMode::Transparent;
    params.sortingOrder = sortingOrder;
    params.position = transform()->position();
    params.fromPages = true;
    builder.BeginDynamic(params);
    UIMeshWriter writer(builder, transform()->localToWorldMatrix());
    PopulateMesh(writer, tint);
    builder.EndDynamic();
}

void Graphic::Awake() {
    rectTransform();
}

void Graphic::OnEnable() {
    World::Current().System<CanvasSystem>().AddGraphic(this);
}

void Graphic::OnDisable() {
    // The lookup may find no system, in which case there is nothing to unregister from.
    if (CanvasSystem* system = World::Current().FindSystem<CanvasSystem>())
        system->RemoveGraphic(this);
}

}  // namespace engine
