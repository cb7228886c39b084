/*
 * Builds the game's short particle effects in code and registers each as a template named after
 * its ParticleType. RegisterParticleTemplates makes two materials, gives them to the world and
 * hands plain pointers to a table of builder functions. Each builder creates a new root object
 * with a particle system, and some add a second system on a child. The table is matched to the
 * enum by position alone, so the two orders must agree.
 */
#include "content/ParticleTemplates.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleShape;
using engine::ParticleSystem;
using tessel::ParticleType;

// Plain pointers that own nothing: the world holds the materials once they are registered. The
// struct is small, so the builders capture it by value and do not depend on the registering
// function's locals.
struct Materials {
    engine::Material* soft = nullptr;  // blended by alpha
    engine::Material* glow = nullptr;  // added on top
};

// Adds a system with the settings that all the effects share, and leaves the rest to the caller.
// With playOnAwake off, an effect stays idle until it is told to play.
ParticleSystem* System(GameObject* object, engine::Material* material) {
    auto* system = object->AddComponent<ParticleSystem>();
    system->SetSharedMaterial(material);
    system->playOnAwake = false;
    system->duration = 0.6f;
    return system;
}

GameObject* Puff(const std::string& name, const Materials& m, Color color, int count) {
    GameObject* root = GameObject::Create(name);
    ParticleSystem* p = System(root, m.soft);
    // A burst is a time and a count, so all the particles appear at once at the start.
    p->bursts = {{0.0f, count}};
    p->shape = ParticleShape::Hemisphere;
    p->radius = 0.25f;
    p->startSpeed = {0.5f, 1.3f};
    p->startLifetime = {0.45f, 0.75f};
    p->startSize = {0.25f, 0.45f};
    // Particles grow while endTint takes their alpha to zero, so the cloud thins as it spreads.
    // One born at 0.45 ends at 0.45 * 1.9 = 0.855.
    p->endSizeFactor = 1.9f;
    p->startColorA = color;
    p->startColorB = color * 0.92f;
    p->endTint = {1.0f, 1.0f, 1.0f, 0.0f};
    p->drag = 2.5f;
    // Slightly negative gravity makes the puff drift upwards.
    p->gravityModifier = -0.05f;
    return root;
}

GameObject* Pop(const Materials& m) {
    GameObject* root =
        GameObject::Create(std::string(tessel::EnumName(ParticleType::ChibiPopParticle)));
    ParticleSystem* p = System(root, m.soft);
    p->bursts = {{0.0f, 22}};
    p->shape = ParticleShape::Sphere;
    p->startSpeed = {2.4f, 4.2f};
    p->startLifetime = {0.35f, 0.6f};
    p->startSize = {0.13f, 0.22f};
    p->endSizeFactor = 0.3f;
    p->startColorA = {1.0f, 0.85f, 0.25f};
    p->startColorB = {1.0f, 0.45f, 0.55f};
    p->drag = 3.0f;
    p->gravityModifier = 0.5f;
    // The ring is one particle that does not move: it swells from 0.5 to 0.5 * 2.4 = 1.2 in a
    // quarter of a second. It has its own system because it glows, while the confetti is alpha
    // blended.
    GameObject* ring = GameObject::Create("Ring", root->transform());
    ParticleSystem* r = System(ring, m.glow);
    r->bursts = {{0.0f, 1}};
    r->startSpeed = {0.0f, 0.0f};
    r->startLifetime = {0.25f, 0.25f};
    r->startSize = {0.5f, 0.5f};
    r->endSizeFactor = 2.4f;
    r->startColorA = r->startColorB = {1.0f, 1.0f, 0.9f, 0.8f};
    return root;
}

// Reuses Puff for the cloud and adds the clods as a child system. The clods have full gravity and
// fall back, while the cloud hangs in the air.
GameObject* Dust(const Materials& m) {
    GameObject* root = Puff(std::string(tessel::EnumName(ParticleType::SmokeParticle)), m,
                            {0.80f, 0.72f, 0.62f}, 16);
    GameObject* clods = GameObject::Create("Clods", root->transform());
    ParticleSystem* c = System(clods, m.soft);
    c->bursts = {{0.0f, 12}};
    c->shape = ParticleShape::Cone;
    c->coneAngle = 40.0f;
    c->radius = 0.3f;
    c->startSpeed = {2.0f, 3.2f};
    c->startLifetime = {0.5f, 0.7f};
    c->startSize = {0.07f, 0.12f};
    c->startColorA = {0.50f, 0.33f, 0.20f};
    c->startColorB = {0.38f, 0.25f, 0.16f};
    c->endTint = {1.0f, 1.0f, 1.0f, 0.6f};
    c->gravityModifier = 1.0f;
    return root;
}

GameObject* Sparkle(const std::string& name, const Materials& m, Color a, Color b, int count,
                    ParticleShape shape) {
    GameObject* root = GameObject::Create(name);
    ParticleSystem* p = System(root, m.glow);
    // A second burst of half the size follows 0.12 seconds later, so a count of 20 gives 30 sparks
    // in all and 26 gives 39.
    p->bursts = {{0.0f, count}, {0.12f, count / 2}};
    p->shape = shape;
    // The angle matters for the cone shape; the caller that asks for a sphere has no use for it.
    p->coneAngle = 30.0f;
    p->radius = 0.3f;
    p->startSpeed = {1.2f, 2.6f};
    p->startLifetime = {0.45f, 0.8f};
    p->startSize = {0.14f, 0.26f};
    p->endSizeFactor = 0.2f;
    p->startColorA = a;
    p->startColorB = b;
    p->drag = 1.5f;
    p->rotationSpeed = 180.0f;
    return root;
}

}  // namespace

void RegisterParticleTemplates(engine::World& world, Velmora::ParticleManager& particles) {
    auto soft = std::make_unique<engine::Material>("ParticleSoft", engine::Shading::Unlit,
                                                   engine::BlendMode::Transparent);
    auto glow = std::make_unique<engine::Material>("ParticleGlow", engine::Shading::Unlit,
                                                   engine::BlendMode::Additive);
    // The plain pointers are taken before the moves below, which leave soft and glow empty.
    Materials m{soft.get(), glow.get()};
    world.RegisterAsset("Materials", "ParticleSoft", std::move(soft));
    world.RegisterAsset("Materials", "ParticleGlow", std::move(glow));

    // Entry i builds the effect for enum value i. The loop below reads an entry for each value, so
    // a new ParticleType needs its builder at the matching position.
    const std::function<GameObject*()> builders[] = {
        [m] {
            return Puff(std::string(tessel::EnumName(ParticleType::Default)), m, Color::white(),
                        10);
        },
        [m] { return Pop(m); },
        [m] { return Dust(m); },
        [m] {
            GameObject* puff = Puff(std::string(tessel::EnumName(ParticleType::SmokeParticleShop)),
                                    m, {0.98f, 0.97f, 0.94f}, 12);
            // This is the one effect that leaves the layer its objects are created in.
            puff->SetLayerRecursively(engine::LayerMask::NameToLayer("SecondCameraRender"));
            return puff;
        },
        [m] {
            return Sparkle(std::string(tessel::EnumName(ParticleType::UnlockPlantButton)), m,
                           {1.0f, 0.86f, 0.30f}, {1.0f, 0.98f, 0.75f}, 20, ParticleShape::Sphere);
        },
        [m] {
            return Sparkle(std::string(tessel::EnumName(ParticleType::TrianglePurchase)), m,
                           {1.0f, 0.80f, 0.25f}, {0.75f, 1.0f, 0.55f}, 26, ParticleShape::Cone);
        },
    };
    // The list is emptied first, so registering again does not add the names twice.
    particles.particles.clear();
    for (int i = 0; i < tessel::EnumCount<ParticleType>(); ++i) {
        std::string name(tessel::EnumName(static_cast<ParticleType>(i)));
        world.RegisterTemplate(name, builders[i]);
        // Names are added in enum order, so a type's value is also its index in the list.
        particles.particles.push_back(name);
    }
}

}  // namespace content
