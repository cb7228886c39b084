#pragma once

#include "game/core/ClickableObject.h"
#include "game/core/GameEnums.h"
#include "game/core/IPooledObject.h"

namespace tessel {

// The crop a harvested plant throws out; it lives in the pool of its plant kind.
class PlantCollectable : public ClickableObject, public IPooledObject {
public:
    // The pool this collectable belongs to.
    PoolType type = PoolType::Wheat;

    void OnObjectInstantiate() override {}
    void OnObjectGetFromPool() override {}
    void OnObjectReturnToPool() override {}
};

}  // namespace tessel
