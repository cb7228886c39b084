#include "engine/render/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(double refreshRate, bool vsync) : vsyncAsked_(vsync) {
    SetRefreshRate(refreshRate);
}

void FramePacer::SetRefreshRate(double refreshRate) {
    refreshRate_ = refreshRate > 0.0 ? refreshRate : kFallbackRate;
}

void FramePacer::Learn(double swapSeconds) {
    if (!vsyncAsked_ || framesWatched_ >= kFramesToLearn)
        return;
    // A swap that waits for the display takes a good part of a refresh interval on most frames;
    // one that does not returns at once.
    ++framesWatched_;
    if (swapSeconds >= 0.25 / refreshRate_)
        ++framesWaited_;
    if (framesWatched_ == kFramesToLearn)
        swapWaits_ = framesWaited_ * 2 > kFramesToLearn;
}

double FramePacer::AfterSwap(double now, double swapSeconds) {
    Learn(swapSeconds);
    if (swapWaits_)
        return 0.0;
    double interval = 1.0 / std::min(refreshRate_, kFallbackRate);
    double sleep = started_ ? std::max(0.0, nextFrame_ - now) : 0.0;
    nextFrame_ = (started_ ? std::max(nextFrame_, now) : now) + interval;
    started_ = true;
    return sleep;
}

}  // namespace engine
