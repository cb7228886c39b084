#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace sdk {

// One world's installed implementation of an SDK interface: the local stand-in until another
// is set.
template <class Interface, class Local>
class InstalledSdk : public engine::WorldSystem {
public:
    // The current world's instance.
    static std::shared_ptr<Interface>& InCurrentWorld() {
        return engine::World::Current().System<InstalledSdk>().instance;
    }

    std::shared_ptr<Interface> instance = std::make_shared<Local>();
};

}  // namespace sdk
