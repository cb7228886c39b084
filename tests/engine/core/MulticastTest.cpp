#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Multicast.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class MulticastTest : public testing_support::WorldTest {};

// Handlers known by number: removing one takes only that one, even among equal calls; a
// handler bound to a destroyed owner is skipped; changes made during a raise wait for the next.
TEST_F(MulticastTest, NumberedHandlersOwnersAndChangesDuringARaise) {
    Multicast<int> event;
    std::string log;
    GameObject* owner = GameObject::Create("owner");
    int first = event.Add([&](int v) { log += "a" + std::to_string(v); });
    event.Add([&](int v) { log += "a" + std::to_string(v); });
    event.Add([&](int v) { log += "o" + std::to_string(v); }, owner);
    int adder = 0;
    adder = event.Add([&](int) {
        event.Remove(adder);
        event.Add([&](int v) { log += "n" + std::to_string(v); });
    });

    event.Raise(1);
    EXPECT_EQ(log, "a1a1o1");
    Object::DestroyImmediate(owner);
    event.Remove(first);
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, "a2n2");
    EXPECT_EQ(event.size(), 2u) << "the destroyed owner's handler went with the last change";
}

// A subscription's handle takes exactly its own handler out when it goes, is handed over by a
// move, ends the one it held when given another, and may end itself while its handler runs.
TEST_F(MulticastTest, AHandleTakesItsOwnHandlerOutWhenItGoes) {
    Multicast<> event;
    std::string log;
    Subscription a = event.Subscribe(nullptr, HandlerKey{1}, [&] { log += "a"; });
    Subscription twin = event.Subscribe(nullptr, HandlerKey{1}, [&] { log += "A"; });
    Subscription once;
    once = event.Subscribe(nullptr, HandlerKey{2}, [&] {
        log += "o";
        once.Reset();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(log, "aAoaA") << "the one-shot ran for its raise only";

    // Of two equal handlers, the handle removes its own (the first), not the last one.
    { Subscription gone = std::move(a); }
    EXPECT_FALSE(a.Active());
    log.clear();
    event.Raise();
    EXPECT_EQ(log, "A");

    // Giving a handle another subscription ends the one it held.
    twin = event.Subscribe(nullptr, HandlerKey{3}, [&] { log += "t"; });
    log.clear();
    event.Raise();
    EXPECT_EQ(log, "t");
    EXPECT_EQ(event.size(), 1u);
}

TEST_F(MulticastTest, AHandleOutlivingItsListOrRemovedByHandDoesNothing) {
    Subscription kept;
    Subscription cleared;
    {
        Multicast<int> event;
        kept = event.Subscribe(nullptr, HandlerKey{1}, [](int) {});
        cleared = event.Subscribe(nullptr, HandlerKey{2}, [](int) {});
        event.Clear();
        Subscription later = event.Subscribe(nullptr, HandlerKey{3}, [](int) {});
        cleared.Reset();
        EXPECT_EQ(event.size(), 1u) << "a handle whose handler was emptied away touches no other";
        later = Subscription();
        EXPECT_TRUE(event.empty());
        // A copy of a list has its handlers, not its handles.
        kept = event.Subscribe(nullptr, HandlerKey{4}, [](int) {});
        Multicast<int> copy = event;
        kept.Reset();
        EXPECT_EQ(copy.size(), 1u);
        kept = event.Subscribe(nullptr, HandlerKey{5}, [](int) {});
        EXPECT_TRUE(kept.Active());
    }
    EXPECT_FALSE(kept.Active());
    kept.Reset();  // the list is gone: nothing to do, nothing touched
}

}  // namespace
