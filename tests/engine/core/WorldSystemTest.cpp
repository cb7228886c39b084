#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Late : WorldSystem {
    int updates = 0;
    SystemOrder Order() const override { return SystemOrder::Input; }  // before the maker
    void OnPhase(FramePhase phase) override { updates += phase == FramePhase::Update ? 1 : 0; }
};

struct Maker : WorldSystem {
    int updates = 0;
    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update)
            return;
        ++updates;
        World::Current().System<Late>();
    }
};

class WorldSystemTest : public testing_support::WorldTest {};

TEST_F(WorldSystemTest, ModuleMadeDuringAPhaseJoinsAfterItAndNothingRunsTwice) {
    Maker& maker = world->System<Maker>();
    Frames(1);
    EXPECT_EQ(maker.updates, 1);
    ASSERT_NE(world->FindSystem<Late>(), nullptr);
    EXPECT_EQ(world->FindSystem<Late>()->updates, 0);
    Frames(1);
    EXPECT_EQ(maker.updates, 2);
    EXPECT_EQ(world->FindSystem<Late>()->updates, 1);
}

}  // namespace
