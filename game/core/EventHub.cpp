#include "game/core/EventHub.h"

#include "engine/core/World.h"

namespace tessel {

namespace {

// The hub asked for last and its world: the hub is asked for on every raise, and nearly always
// of the same world. The hub clears it when it goes, so a later world at the same address is
// never answered with a dead hub.
engine::World* cachedWorld = nullptr;
EventHub* cachedHub = nullptr;

}  // namespace

EventHub::~EventHub() {
    if (cachedHub == this) {
        cachedHub = nullptr;
        cachedWorld = nullptr;
    }
}

EventHub& EventHub::Of(engine::World& world) {
    if (&world == cachedWorld)
        return *cachedHub;
    EventHub& hub = world.System<EventHub>();
    cachedWorld = &world;
    cachedHub = &hub;
    return hub;
}

void EventHub::Clear() {
    registry.ForEach([](HubMember& member) { member.Clear(); });
}

}  // namespace tessel
