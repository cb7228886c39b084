/*
 * Gives each object its instance number and shared life record, and hands destroy requests to the
 * current world; null or dead objects, and calls made with no current world, are ignored.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {

namespace {
int NextInstanceId() {
    static int next = 0;
    // Incremented before the return, so the first object gets 1.
    return ++next;
}
}  // namespace

Object::Object()
    : instanceId_(NextInstanceId()), life_(std::make_shared<ObjectLife>()), lifeView_(life_) {}

Object::~Object() {
    MarkDead();
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr || !object->IsAlive())
        return;
    if (World* world = World::CurrentOrNull())
        world->Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive())
        return;
    if (World* world = World::CurrentOrNull())
        world->DestroyImmediate(object);
}

}  // namespace engine
