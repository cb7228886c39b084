/*
 * Turns elapsed time into whole samples and carries the fraction over to the next call.
 */
#include "engine/audio/AudioDevice.h"

#include <cmath>

namespace engine {

int NullAudioDevice::FramesWanted(double seconds) {
    owed_ += seconds * frequency_;
    double whole = std::floor(owed_);
    owed_ -= whole;
    return static_cast<int>(whole);
}

}  // namespace engine
