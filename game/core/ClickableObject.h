#pragma once

#include "engine/core/Behaviour.h"

namespace tessel {

// Base of the scene components the pointer can press (the dig button, the shop slots, the
// plant collectables, the tutorial); the hub query IsMouseOverCollectable returns one.
class ClickableObject : public engine::Behaviour {};

}  // namespace tessel
