#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace sdk {

// A callback list of an outside SDK: subscribers are called in subscription order; a handler may
// subscribe or unsubscribe while an event is delivered (the delivery walks a copy).
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the subscription's id (never 0).
    int Subscribe(Handler handler) {
        int id = nextId_++;
        subscriptions_.push_back({id, std::move(handler)});
        return id;
    }
    // Removes a subscription; an unknown id does nothing.
    void Unsubscribe(int id) {
        std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
    }
    std::size_t size() const { return subscriptions_.size(); }

    void Raise(Args... args) const {
        std::vector<Subscription> snapshot = subscriptions_;
        for (const Subscription& s : snapshot) {
            if (s.handler)
                s.handler(args...);
        }
    }

private:
    struct Subscription {
        int id;
        Handler handler;
    };
    std::vector<Subscription> subscriptions_;
    int nextId_ = 1;
};

}  // namespace sdk
