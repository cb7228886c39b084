#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FrameData.h"

namespace engine {

// Something that turns a built frame into pixels.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the frame into the current target (window or offscreen picture).
    virtual void Render(const FrameData& frame) = 0;
    // What the last Render issued.
    virtual const FrameStats& stats() const = 0;
};

// Headless: draws nothing, keeps the counts of what would have been drawn.
class NullRenderBackend : public RenderBackend {
public:
    void Render(const FrameData& frame) override { stats_ = frame.stats; }
    const FrameStats& stats() const override { return stats_; }

private:
    FrameStats stats_;
};

}  // namespace engine
