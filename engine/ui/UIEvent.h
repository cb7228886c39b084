#pragma once

#include <functional>
#include <utility>

#include "engine/core/Multicast.h"

namespace engine {

// A user-interface event (a button's click, a list's snap): the engine's multicast list under
// the names interface code knows it by.
template <class... Args>
class UIEvent : public Multicast<Args...> {
public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> listener, const Object* owner = nullptr) {
        return this->Add(std::move(listener), owner);
    }
    void RemoveListener(int id) { this->Remove(id); }
    void RemoveAllListeners() { this->Clear(); }
    int listenerCount() const { return static_cast<int>(this->size()); }
    void Invoke(Args... args) const { this->Raise(args...); }
};

}  // namespace engine
