/*
 * Forwards each pool callback to an optional action; an unset one is skipped, because calling an
 * empty std::function throws.
 */
#include "game/core/PoolableObject.h"

namespace tessel {

void PoolableObject::OnObjectInstantiate() {
    if (onObjectCreated)
        onObjectCreated();
}

void PoolableObject::OnObjectGetFromPool() {
    if (onObjectGetFromPool)
        onObjectGetFromPool();
}

void PoolableObject::OnObjectReturnToPool() {
    if (onObjectReturnToPool)
        onObjectReturnToPool();
}

}  // namespace tessel
