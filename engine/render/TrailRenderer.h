#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A fading strip behind a moving object: a point is recorded after every frame in which the
// object moved at least minVertexDistance, and each point lives `time` seconds of game time. The
// newest end is startWidth wide and startColor, the oldest endWidth and endColor.
class TrailRenderer : public Renderer {
public:
    float time = 1.0f;
    float minVertexDistance = 0.05f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;

    // Forgets every recorded point (after the object jumps).
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size() - first_); }
    Vector3 GetPosition(int index) const;

    void OnEnable() override;
    void LateUpdate() override;
    void Collect(FrameBuilder& builder) override;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    void Expire(float now);

    void Record(const Point& point);

    // Oldest first from first_; expired points before first_ are dropped when the buffer is full,
    // so a trail that keeps moving reuses its memory instead of asking for more.
    std::vector<Point> points_;
    std::size_t first_ = 0;
    std::vector<Vector3> scratch_;
};

}  // namespace engine
