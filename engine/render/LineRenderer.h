#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A strip through a list of points, facing the camera, its width and colour blended from start
// to end. Points are world positions, or local to the object when useWorldSpace is false. The
// material's main texture is stretched once along the whole strip times its texture scale (so a
// scale of (length / 5, 1) repeats it every 5 units), or, with `tileTexture`, repeats once per
// world unit times the scale.
class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    bool tileTexture = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& positions() const { return positions_; }

    void Collect(FrameBuilder& builder) override;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> scratch_;
};

}  // namespace engine
