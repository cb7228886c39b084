#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!awakened_)
        return;  // still being built, or its object has never been active
    World& world = World::Current();
    if (enabled && !live_ && gameObject()->activeInHierarchy())
        world.SetLive(this, true);
    if (!enabled && live_)
        world.SetLive(this, false);
}

}  // namespace engine
