/*
 * Keeps the current world's impression subscribers in a list and calls them in turn for each
 * reported impression. Subscribe appends, Unsubscribe erases by id, and Report walks a copy of the
 * list. Subscriptions belong to the world they were made in.
 */
#include "sdk/AdImpressions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace sdk {

namespace {
struct Subscription {
    int id;
    AdImpressions::Handler handler;
};
struct State : engine::WorldSystem {
    std::vector<Subscription> subscriptions;
    int nextId = 1;
};
State& Shared() {
    return engine::World::Current().System<State>();
}
}  // namespace

int AdImpressions::Subscribe(Handler handler) {
    State& state = Shared();
    // Counts up from 1 and is not wound back by Unsubscribe, so an old id cannot remove a newer
    // subscription.
    int id = state.nextId++;
    state.subscriptions.push_back({id, std::move(handler)});
    return id;
}

void AdImpressions::Unsubscribe(int id) {
    std::erase_if(Shared().subscriptions, [id](const Subscription& s) { return s.id == id; });
}

std::size_t AdImpressions::SubscriberCount() {
    return Shared().subscriptions.size();
}

void AdImpressions::Report(const AdImpression& impression) {
    // A copy, so that a handler may subscribe or unsubscribe while the impression is delivered.
    std::vector<Subscription> snapshot = Shared().subscriptions;
    // A handler removed during this delivery is still called from the copy; one added now first
    // hears the next impression.
    for (const Subscription& s : snapshot) {
        if (s.handler)
            s.handler(impression);
    }
}

}  // namespace sdk
