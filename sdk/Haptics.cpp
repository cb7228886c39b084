/*
 * Records pulses while the switch is on and passes each to the virtual Vibrate, which does nothing
 * in this base class. The same class serves as interface and default implementation for a world.
 */
#include "sdk/Haptics.h"

#include "sdk/InstalledSdk.h"

namespace sdk {

namespace {
std::shared_ptr<Haptics>& Installed() {
    return InstalledSdk<Haptics, Haptics>::InCurrentWorld();
}
}  // namespace

std::string_view HapticPulseName(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light:
            return "Light";
        case HapticPulse::Soft:
            return "Soft";
        case HapticPulse::Success:
            return "Success";
    }
    return {};
}

void Haptics::Pulse(HapticPulse pulse) {
    if (!active_)
        return;
    // The record keeps its room: once it holds twice what is kept, the older half goes.
    if (played_.capacity() < 2 * kKeptPulses)
        played_.reserve(2 * kKeptPulses);
    // At 8192 entries the oldest 4096 are erased and the new pulse makes 4097, so the costly shift
    // happens once per 4096 pulses.
    if (played_.size() == 2 * kKeptPulses)
        played_.erase(played_.begin(), played_.begin() + kKeptPulses);
    played_.push_back(pulse);
    Vibrate(pulse);
}

Haptics& Haptics::Current() {
    return *Installed();
}

void Haptics::SetCurrent(std::shared_ptr<Haptics> haptics) {
    // Null installs a fresh recorder, switched on and with an empty record.
    Installed() = haptics ? std::move(haptics) : std::make_shared<Haptics>();
}

}  // namespace sdk
