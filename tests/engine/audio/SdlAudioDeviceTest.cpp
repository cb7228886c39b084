#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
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

namespace {

// Whatever the sound libraries under SDL say while they look for a device stays out of the
// program's standard error when no device opens: the caller's one warning says it.
TEST(SdlAudioDeviceTest, LookingForADeviceThatIsNotThereWritesNothingToStandardError) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    std::string error;
    std::unique_ptr<engine::SdlAudioDevice> device = engine::SdlAudioDevice::Open(&error);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::unsetenv("SDL_AUDIODRIVER");
    std::rewind(capture);
    std::string written;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture)) > 0;)
        written.append(buffer, n);
    std::fclose(capture);
    if (device)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(written, "");
    EXPECT_FALSE(error.empty()) << "the reason is handed to the caller";
}

}  // namespace
