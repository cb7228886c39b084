#pragma once

namespace tessel {

// What a pooled object hears from its pool: once when the pool makes it, then each time it is
// handed out and each time it comes back.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnObjectInstantiate() = 0;
    virtual void OnObjectGetFromPool() = 0;
    virtual void OnObjectReturnToPool() = 0;
};

}  // namespace tessel
