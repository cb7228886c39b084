/*
 * Checks that Haptics records pulses in order, passes them to its device hook only while switched
 * on, and keeps a bounded history. Each test opens a world, works through the current instance and
 * ends by clearing it with SetCurrent(nullptr).
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "sdk/Haptics.h"

namespace {

using sdk::HapticPulse;
using sdk::Haptics;

// A device backend sees exactly the pulses that are recorded.
class FakeDevice : public Haptics {
public:
    std::vector<HapticPulse> vibrated;

protected:
    void Vibrate(HapticPulse pulse) override { vibrated.push_back(pulse); }
};

TEST(HapticsTest, PulsesAreRecordedInOrderOnlyWhileSwitchedOn) {
    engine::World world;
    auto device = std::make_shared<FakeDevice>();
    Haptics::SetCurrent(device);
    Haptics& haptics = Haptics::Current();
    EXPECT_TRUE(haptics.hapticsActive());
    haptics.SoftImpact();
    haptics.LightImpact();
    haptics.SetHapticsActive(false);
    // Pulses given while switched off are lost, not queued: only the Success after switching on
    // again appears in the expected list.
    haptics.Success();
    haptics.LightImpact();
    haptics.SetHapticsActive(true);
    haptics.Success();
    const std::vector<HapticPulse> expected = {HapticPulse::Soft, HapticPulse::Light,
                                               HapticPulse::Success};
    EXPECT_EQ(haptics.played(), expected);
    EXPECT_EQ(device->vibrated, expected);
    Haptics::SetCurrent(nullptr);
    // With no backend installed, Current() still gives a usable instance, with an empty history.
    EXPECT_TRUE(Haptics::Current().played().empty());
}

TEST(HapticsTest, ALongGameKeepsOnlyItsLatestPulsesInOrder) {
    engine::World world;
    Haptics& haptics = Haptics::Current();
    const std::size_t given = 5 * Haptics::kKeptPulses + 3;
    for (std::size_t i = 0; i < given; ++i)
        i % 3 == 0 ? haptics.Success() : haptics.LightImpact();
    const std::vector<HapticPulse>& played = haptics.played();
    ASSERT_GE(played.size(), Haptics::kKeptPulses);
    // The history may grow past kKeptPulses before it is trimmed, but must stay below twice that
    // number.
    EXPECT_LT(played.size(), 2 * Haptics::kKeptPulses);
    // The kept ones are the last given, in the order they came.
    for (std::size_t k = 0; k < played.size(); ++k) {
        // Maps a kept position to the number of its call: the last position gives given - 1, the
        // final pulse.
        const std::size_t i = given - played.size() + k;
        ASSERT_EQ(played[k], i % 3 == 0 ? HapticPulse::Success : HapticPulse::Light) << k;
    }
    Haptics::SetCurrent(nullptr);
}

}  // namespace
