#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace sdk {

enum class HapticPulse { Light, Soft, Success };

// "Light", "Soft", "Success".
std::string_view HapticPulseName(HapticPulse pulse);

// The haptics package: one global switch and three pulse kinds. A pulse while the switch is
// off does nothing. Every pulse given is recorded in order (tests read it); a device backend
// derives and vibrates in Vibrate.
class Haptics {
public:
    virtual ~Haptics() = default;

    void SetHapticsActive(bool active) { active_ = active; }
    bool hapticsActive() const { return active_; }

    void LightImpact() { Pulse(HapticPulse::Light); }
    void SoftImpact() { Pulse(HapticPulse::Soft); }
    void Success() { Pulse(HapticPulse::Success); }

    // How many of the latest pulses are kept at least (a long game gives pulses without end).
    static constexpr std::size_t kKeptPulses = 4096;

    // The latest pulses given (all of them, up to kKeptPulses), oldest first.
    const std::vector<HapticPulse>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    // The haptics the game uses; a recording one (switched on) until another is installed.
    static Haptics& Current();
    static void SetCurrent(std::shared_ptr<Haptics> haptics);

protected:
    virtual void Vibrate(HapticPulse /*pulse*/) {}

private:
    void Pulse(HapticPulse pulse);

    bool active_ = true;
    std::vector<HapticPulse> played_;
};

}  // namespace sdk
