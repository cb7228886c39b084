#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldRef.h"

namespace Velmora {

// "ObjectManager" for Velmora::ObjectManager or tessel::ObjectManager: the class name alone.
std::string ShortTypeName(const std::type_info& type);
// Writes the duplicate-singleton error line for `typeName`.
void ReportDuplicateSingleton(const std::string& typeName);

// Single-instance access to a scene component: `class ObjectManager : public
// Singleton<ObjectManager>`. `Instance()` returns the cached component while it lives; otherwise
// it looks through the scene: one component is cached and returned, none gives nullptr, and
// several are reported and all their objects destroyed (nullptr again).
template <class T, class Base = engine::Behaviour>
class Singleton : public Base {
public:
    static T* Instance() {
        if (T* cached = instance_.get())
            return cached;
        engine::World* world = engine::World::CurrentOrNull();
        if (world == nullptr)
            return nullptr;
        std::vector<T*> found = world->FindObjectsOfType<T>(true);
        if (found.size() == 1) {
            instance_ = found.front();
            return found.front();
        }
        if (found.size() > 1) {
            ReportDuplicateSingleton(ShortTypeName(typeid(T)));
            for (T* each : found)
                engine::Object::Destroy(each->gameObject());
        }
        return nullptr;
    }

private:
    static inline engine::WorldRef<T> instance_;
};

}  // namespace Velmora
