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

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    World::Current().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    World::Current().routines().StopAll(this);
}

DelayedCallHandle Behaviour::Invoke(float seconds, std::function<void()> action, bool realTime) {
    return World::Current().routines().Call(this, seconds, realTime, std::move(action));
}

}  // namespace engine
