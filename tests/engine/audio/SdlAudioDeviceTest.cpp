/*
 * Opens an audio device on a chosen driver, asks how many frames it wants for a 60 Hz tick,
 * submits that many and checks that the next request is smaller.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/audio/SdlAudioDevice.h"

namespace {

// The sound card path, on SDL's silent driver so that it runs anywhere.
TEST(SdlAudioDeviceTest, TopsUpTheQueueToALittleAheadOfThePlayer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<engine::SdlAudioDevice> device = engine::SdlAudioDevice::Open(&error);
    ::unsetenv("SDL_AUDIODRIVER");
    if (!device)
        GTEST_SKIP() << "no SDL audio here: " << error;
    EXPECT_GT(device->frequency(), 0);
    int wanted = device->FramesWanted(1.0 / 60.0);
    // At 48000 Hz, for example, the accepted lead lies between 480 and 9600 frames, which is 10 to
    // 200 ms.
    EXPECT_GT(wanted, device->frequency() / 100) << "an empty queue asks for its whole lead";
    EXPECT_LT(wanted, device->frequency() / 5) << "a short lead: a tap is heard at once";
    std::vector<float> silence(static_cast<std::size_t>(wanted), 0.0f);
    device->Submit(silence.data(), wanted);
    EXPECT_LT(device->FramesWanted(1.0 / 60.0), wanted) << "what was queued is not asked again";
}

}  // namespace
