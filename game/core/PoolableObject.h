#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "game/core/IPooledObject.h"

namespace tessel {

// A pooled object whose pool callbacks run actions set on it by its template.
class PoolableObject : public engine::Behaviour, public IPooledObject {
public:
    std::function<void()> onObjectCreated;
    std::function<void()> onObjectGetFromPool;
    std::function<void()> onObjectReturnToPool;

    void OnObjectInstantiate() override;
    void OnObjectGetFromPool() override;
    void OnObjectReturnToPool() override;
};

}  // namespace tessel
