#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Listeners of a user-interface event (a button's click, a list's snap), called in the order
// they were added. A listener bound to an owner is skipped once the owner is destroyed. Invoking
// works on a snapshot: listeners added meanwhile wait for the next time.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener, const Object* owner = nullptr) {
        int id = ++nextId_;
        entries_.push_back({id, std::move(listener), owner != nullptr ? owner->life() : nullptr,
                            owner != nullptr});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.owned && !e.life->alive)
                continue;
            bool present = std::any_of(entries_.begin(), entries_.end(),
                                       [&](const Entry& x) { return x.id == e.id; });
            if (present)
                e.listener(args...);
        }
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.life->alive; });
    }

private:
    struct Entry {
        int id;
        Listener listener;
        std::shared_ptr<const ObjectLife> life;
        bool owned;
    };
    std::vector<Entry> entries_;
    int nextId_ = 0;
};

}  // namespace engine
