#include <gtest/gtest.h>

#include "engine/render/FramePacer.h"

namespace {

using engine::FramePacer;

// Plays frames that draw in `drawSeconds` and swap in `swapSeconds`, sleeping as the pacer says;
// returns the frames shown in `seconds` of the simulated clock.
int FramesShown(FramePacer& pacer, double seconds, double drawSeconds, double swapSeconds) {
    double now = 0.0;
    int frames = 0;
    while (now < seconds) {
        now += drawSeconds + swapSeconds;
        now += pacer.AfterSwap(now, swapSeconds);
        ++frames;
    }
    return frames;
}

TEST(FramePacerTest, SwapsThatDoNotWaitAreSpacedToTheDisplayButNoFasterThanTheFallback) {
    struct Case {
        double refreshRate;
        bool vsync;
        int framesInTenSeconds;
    };
    const Case cases[] = {
        {0.0, true, 600},     // rate unknown
        {60.0, true, 600},    // vsync asked but not honoured
        {144.0, true, 600},   // a fast display does not lift the ceiling without vsync
        {144.0, false, 600},  // vsync off
        {30.0, false, 300},   // a slow display is followed
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.refreshRate, c.vsync);
        EXPECT_NEAR(FramesShown(pacer, 10.0, 0.001, 0.0), c.framesInTenSeconds, 2)
            << c.refreshRate << " Hz, vsync " << c.vsync;
        EXPECT_FALSE(pacer.swapWaits());
    }
}

TEST(FramePacerTest, SwapsThatWaitForTheDisplayPaceOnTheirOwn) {
    FramePacer pacer(144.0, true);
    // Each swap waits out the rest of a 144 Hz refresh.
    const double refresh = 1.0 / 144.0;
    FramesShown(pacer, 1.0, 0.002, refresh - 0.002);  // long enough to learn
    EXPECT_TRUE(pacer.swapWaits());
    EXPECT_NEAR(FramesShown(pacer, 10.0, 0.002, refresh - 0.002), 1440, 2);
    EXPECT_EQ(pacer.AfterSwap(100.0, refresh - 0.002), 0.0);
}

TEST(FramePacerTest, ALateFrameIsNotMadeUpForWithABurst) {
    FramePacer pacer(60.0, false);
    EXPECT_EQ(pacer.AfterSwap(0.0, 0.0), 0.0);
    // The next frame took half a second; the one after is due a full interval later, not at once.
    EXPECT_EQ(pacer.AfterSwap(0.5, 0.0), 0.0);
    EXPECT_NEAR(pacer.AfterSwap(0.501, 0.0), 1.0 / 60.0 - 0.001, 1e-9);
}

}  // namespace
