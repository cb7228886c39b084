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

}  // namespace
