#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/ParticleManager.h"
#include "tests/support/TestWorld.h"

using tessel::ParticleType;

namespace {

class ParticleManagerTest : public testing_support::WorldTest {
protected:
    ParticleManagerTest() {
        world->RegisterTemplate("SmokeParticle", [] {
            engine::GameObject* smoke = engine::GameObject::Create("SmokeParticle");
            smoke->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
            smoke->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
            return smoke;
        });
        particles.particles.push_back("SmokeParticle");
        particles.Initialize();
    }

    Velmora::ParticleManager particles;
};

TEST_F(ParticleManagerTest, AnEffectPlaysWhereAskedAndComesBackAfterItsTime) {
    engine::GameObject* parent = engine::GameObject::Create("Slot");
    engine::GameObject* smoke = particles.GetParticle(
        ParticleType::SmokeParticle, {1.0f, 0.0f, 2.0f}, engine::Vector3::zero(),
        engine::Vector3::zero(), parent->transform(), 0.5f);
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_TRUE(smoke->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(smoke->transform()->parent(), parent->transform());
    EXPECT_EQ(smoke->transform()->position(), (engine::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(smoke->transform()->localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(particles.particlePool.empty());

    Advance(0.4f);
    EXPECT_TRUE(particles.particlePool.empty());
    Advance(0.2f);
    ASSERT_EQ(particles.particlePool.size(), 1u);
    EXPECT_FALSE(smoke->activeSelf());
    EXPECT_EQ(smoke->transform()->parent(), particles.poolParent.get());

    // The idle effect is used again, at its new place and size.
    EXPECT_EQ(particles.GetParticle(ParticleType::SmokeParticle, {0, 0, 0}, {3.0f, 3.0f, 3.0f}),
              smoke);
    EXPECT_EQ(smoke->transform()->localScale(), (engine::Vector3{3.0f, 3.0f, 3.0f}));
}

TEST_F(ParticleManagerTest, EffectsInUseAreNeverSharedAndMinusOneKeepsOneOut) {
    engine::GameObject* first = particles.GetParticle(ParticleType::SmokeParticle);
    engine::GameObject* kept =
        particles.GetParticle(ParticleType::SmokeParticle, {}, {}, {}, nullptr, -1.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(first, kept);

    Advance(5.0f);
    ASSERT_EQ(particles.particlePool.size(), 1u);
    EXPECT_EQ(particles.particlePool[0].particle.get(), first);
    EXPECT_TRUE(kept->activeSelf());

    particles.GiveBack(kept);
    particles.GiveBack(kept);
    EXPECT_EQ(particles.particlePool.size(), 2u);
    EXPECT_FALSE(kept->activeSelf());
}

TEST_F(ParticleManagerTest, AMaterialLendsItsColoursAndUnknownTypesGiveNothing) {
    engine::Material tint("Tint");
    tint.SetColor(engine::Color(0.2f, 0.4f, 0.6f));
    tint.SetColor("_EmissionColor", engine::Color(0.5f, 0.1f, 0.0f));
    engine::GameObject* smoke =
        particles.GetParticle(ParticleType::SmokeParticle, {}, {}, {}, nullptr, 3.0f, &tint);
    auto* system = smoke->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(system->hasOwnMaterial());
    EXPECT_EQ(system->material()->color(), engine::Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(system->material()->emissionColor(), engine::Color(0.5f, 0.1f, 0.0f));

    EXPECT_EQ(particles.GetParticle(ParticleType::TrianglePurchase), nullptr);
}

}  // namespace
