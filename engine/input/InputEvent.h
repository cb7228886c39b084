#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A list of handlers called in the order they were added. A handler bound to an owner is
// skipped (and dropped) once the owner is destroyed. Raising works on a snapshot: handlers added
// while it runs wait for the next raise, handlers removed while it runs are not called.
template <class... Args>
class InputEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler handler, const Object* owner = nullptr) {
        int id = ++nextId_;
        entries_.push_back(
            {id, std::move(handler), owner, owner != nullptr ? owner->life() : nullptr});
        return id;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAll(const Object* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    void Raise(Args... args) {
        if (entries_.empty())
            return;
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!Has(e.id))
                continue;
            if (e.owner != nullptr && !e.life->alive)
                continue;
            e.handler(args...);
        }
        std::erase_if(entries_,
                      [](const Entry& e) { return e.owner != nullptr && !e.life->alive; });
    }

private:
    struct Entry {
        int id;
        Handler handler;
        const Object* owner;
        std::shared_ptr<const ObjectLife> life;
    };
    bool Has(int id) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
    int nextId_ = 0;
};

}  // namespace engine
