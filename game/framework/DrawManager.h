#pragma once

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/framework/Singleton.h"

namespace engine {
class Camera;
class LineRenderer;
}  // namespace engine

namespace Velmora {

// Draws a line where the held pointer touches the layers of `layerMask`, one point each time
// the pointer has moved at least `sensitivity`; letting go clears the stroke.
class DrawManager : public Singleton<DrawManager> {
public:
    bool CanDraw() const { return canDraw; }
    void SetCanDraw(bool value) { canDraw = value; }
    const std::vector<engine::Vector3>& Points() const { return points; }

    bool canDraw = false;
    std::vector<engine::Vector3> points;  // in the line's local space
    float sensitivity = 0.1f;
    engine::Ref<engine::LineRenderer> line;
    int layerMask = engine::LayerMask::Everything;
    bool drawStart = false;
    int edgeIndex = 0;
    engine::Vector3 startHitPoint;
    engine::Vector3 currentHitPoint;
    engine::Vector3 lastHitPoint;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Clears the stroke and the line.
    void ResetLine();
    void UpdateSoldier();

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace Velmora
