#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// A weak handle to an object of one world: it reads as empty while another world is current,
// so that a cached "the one in the scene" stays right when worlds live side by side. The world
// is the one current when the handle is set.
template <class T>
class WorldRef {
public:
    WorldRef() = default;
    WorldRef& operator=(T* object) {
        ref_ = Ref<T>(object);
        world_ = World::CurrentOrNull();
        return *this;
    }

    T* get() const { return world_ == World::CurrentOrNull() ? ref_.get() : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        ref_.reset();
        world_ = nullptr;
    }

private:
    Ref<T> ref_;
    const World* world_ = nullptr;
};

}  // namespace engine
