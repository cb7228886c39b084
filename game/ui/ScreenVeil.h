#pragma once

#include "engine/core/Behaviour.h"

namespace tessel {

// Marks the dimmed veil behind a full-screen panel (settings, the offer card, the new-island
// card, an advertisement, the end panels). The veil is an image over the whole screen that takes
// every touch it covers, so nothing of the farm or the shop under it hears of a tap; while one is
// shown, the state dump says the interface is locked.
class ScreenVeil : public engine::Behaviour {};

}  // namespace tessel
