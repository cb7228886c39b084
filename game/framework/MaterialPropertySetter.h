#pragma once

#include "engine/core/Behaviour.h"

namespace Velmora {

// A marker some decorated objects carry; it does nothing by itself.
class MaterialPropertySetter : public engine::Behaviour {};

}  // namespace Velmora
