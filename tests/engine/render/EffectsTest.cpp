/*
 * Runs particle systems, trails and lines in a test world and checks how many particles or points
 * they hold as time passes. Components are set up first, then Frames or Advance moves the clock so
 * that they emit, record or expire, and the counts are read afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

class EffectsTest : public testing_support::WorldTest {};

TEST_F(EffectsTest, BurstEmitsOnPlayAndDiesOut) {
    GameObject* go = GameObject::Create("Smoke");
    auto* ps = go->AddComponent<ParticleSystem>();
    // Pairs of time and count. The second burst comes at 0.5 s, while the first 12 particles still
    // have half their 1 s lifetime left, so 12 + 3 = 15 are alive at 0.55 s.
    ps->bursts = {{0.0f, 12}, {0.5f, 3}};
    ps->startLifetime = {1.0f, 1.0f};
    ps->duration = 1.0f;
    Frames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    Advance(0.55f);
    EXPECT_EQ(ps->particleCount(), 15);
    // The later burst dies at about 1.5 s, well within this step, and the system stops once its
    // duration is over and it is empty.
    Advance(2.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    // Played again (as a pool hands it out once more): a fresh burst.
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    // Takes effect at once: the count is read without another frame.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(EffectsTest, ChildSystemsPlayWithTheirParent) {
    GameObject* parent = GameObject::Create("Effect");
    auto* a = parent->AddComponent<ParticleSystem>();
    GameObject* child = GameObject::Create("Sparks", parent->transform());
    auto* b = child->AddComponent<ParticleSystem>();
    // Must be set before the first frame, which would otherwise start both systems.
    a->playOnAwake = b->playOnAwake = false;
    a->bursts = {{0.0f, 4}};
    b->bursts = {{0.0f, 6}};
    Frames(1);
    EXPECT_EQ(a->particleCount() + b->particleCount(), 0);
    a->Play();
    Frames(1);
    EXPECT_EQ(a->particleCount(), 4);
    EXPECT_EQ(b->particleCount(), 6);
}

TEST_F(EffectsTest, TrailKeepsRecentPointsAndClears) {
    GameObject* go = GameObject::Create("Hand");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    // Steps of 0.2 exceed the minimum distance of 0.1, so each frame adds a point, and the run is
    // too short for the first to expire.
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition({i * 0.2f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 10);
    // Standing still adds nothing; old points expire.
    Advance(0.6f);
    // The 0.6 s wait outlasts the 0.5 s a point lives; one point may remain at the trail's current
    // place.
    EXPECT_LE(trail->positionCount(), 1);
    go->transform()->SetPosition({5, 0, 0});
    Frames(1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsTest, ATrailThatKeepsMovingHoldsOnlyItsLastSecondInOrder) {
    GameObject* go = GameObject::Create("Coin");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.01f;
    for (int i = 0; i < 400; ++i) {
        go->transform()->SetPosition({i * 0.1f, 0, 0});
        Frames(1);
    }
    // A quarter of a second of frames at most, the oldest first, ending where the coin is.
    ASSERT_GE(trail->positionCount(), 2);
    EXPECT_LE(trail->positionCount(), 17);
    // Neighbours exactly one step of 0.1 apart show that dropping old points leaves no gap and no
    // reversed order. The last point is 399 * 0.1 = 39.9.
    for (int i = 1; i < trail->positionCount(); ++i)
        EXPECT_NEAR(trail->GetPosition(i).x - trail->GetPosition(i - 1).x, 0.1f, 1e-4f) << i;
    EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).x, 39.9f, 1e-4f);
}

TEST_F(EffectsTest, LinePositionsIgnoreOutOfRangeIndices) {
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    // With two positions the valid indices are 0 and 1. Writing to 5 does not lengthen the line,
    // and reading it gives the zero vector.
    line->SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    EXPECT_EQ(line->GetPosition(5), Vector3::zero());
    line->SetPositionCount(0);
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
