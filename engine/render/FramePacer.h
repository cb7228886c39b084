#pragma once

namespace engine {

// Decides how long the window waits after showing a frame. When the driver's swap waits for the
// display, that wait paces the frames at the display's refresh rate and nothing is added; when it
// does not (software drivers, virtual displays), frames are spaced to the display's rate but no
// faster than kFallbackRate. Times are seconds on any steady clock.
//
//     double sleep = pacer.AfterSwap(now, swapSeconds);   // after each swap
//
// A frame that ran late is not made up for: the next one is due a full interval after it.
class FramePacer {
public:
    static constexpr double kFallbackRate = 60.0;
    // Frames watched before deciding whether the swap waits for the display.
    static constexpr int kFramesToLearn = 30;

    // `refreshRate` is the display's in frames a second (0 or less when not known); `vsync`
    // whether the window asked the driver to wait for the display.
    FramePacer(double refreshRate, bool vsync);

    void SetRefreshRate(double refreshRate);
    // True once the swaps were seen to wait for the display.
    bool swapWaits() const { return swapWaits_; }
    // Called right after a swap that took `swapSeconds` and returned at `now`: how long to sleep
    // before the next frame starts (0 when it is already due).
    double AfterSwap(double now, double swapSeconds);

private:
    void Learn(double swapSeconds);

    double refreshRate_ = kFallbackRate;
    bool vsyncAsked_;
    bool swapWaits_ = false;
    int framesWatched_ = 0;
    int framesWaited_ = 0;
    bool started_ = false;
    double nextFrame_ = 0.0;
};

}  // namespace engine
