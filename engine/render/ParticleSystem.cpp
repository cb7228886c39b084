/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Update passes the
 * frame's time to Simulate, which moves and retires the living particles, then spawns new ones
 * from bursts and the rate; Collect later writes one quad per particle into the builder. Two flags
 * steer this: emitting_ allows new particles, while playing_ keeps the simulation running until
 * the last one has died. Play rewinds the emission clock that both bursts and looping depend on.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/FrameBuilder.h"

namespace engine {

Sprite* ParticleSystem::sprite() const {
    Sprite* s = sprite_.get();
    return s != nullptr ? s : BuiltinSprites::SoftDot();
}

// A xorshift generator. Zero would stay zero for ever, so it serves as the mark for "not seeded
// yet". The top 24 bits divided by 2^24 give a float from 0 up to but not including 1, without
// rounding.
float ParticleSystem::Random01() {
    // Its own sequence, so that effects never disturb the game's random numbers.
    if (rng_ == 0)
        rng_ = 0x9e3779b9u ^ static_cast<std::uint32_t>(GetInstanceID() * 2654435761u);
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

// Leaves itself out, so that a call handed on to the children cannot come back here. Callers pass
// withChildren = false to each entry, because the list is already complete.
std::vector<ParticleSystem*> ParticleSystem::Children() {
    std::vector<ParticleSystem*> out = GetComponentsInChildren<ParticleSystem>(true);
    std::erase(out, this);
    return out;
}

// started_ is set even without playOnAwake, as it tells OnEnable that a later enable is a repeat.
// A Play called before Start is not restarted.
void ParticleSystem::Start() {
    started_ = true;
    if (playOnAwake && !playing_)
        Play(false);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Shown again (a pooled effect): starts over, as when it was first shown.
    if (started_ && playOnAwake)
        Play(false);
}

// Rewinds the clock, the carry and the burst list but keeps live particles, so a restart overlaps
// with what is still flying.
void ParticleSystem::Play(bool withChildren) {
    playing_ = emitting_ = true;
    playTime_ = 0.0f;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
    if (withChildren)
        for (ParticleSystem* child : Children())
            child->Play(false);
}

// playing_ stays true while particles live, otherwise Simulate would return early and freeze them
// in place.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    emitting_ = false;
    if (clear)
        particles_.clear();
    if (particles_.empty())
        playing_ = false;
    if (withChildren)
        for (ParticleSystem* child : Children())
            child->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* child : Children())
            child->Clear(false);
}

void ParticleSystem::SpawnOne() {
    // At the cap the particle is dropped, not postponed: Simulate still counts it as emitted.
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    Vector3 dir;
    Vector3 offset;
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // An even height in -1..1 with an even angle spreads directions uniformly over the
            // sphere; picking two even angles would crowd the poles.
            float z = Random01() * 2.0f - 1.0f;
            float a = Random01() * 2.0f * Mathf::PI;
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
            if (shape == ParticleShape::Hemisphere)
                dir.y = std::fabs(dir.y);
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
            // which encloses an eighth of the ball.
            offset = dir * (radius * std::cbrt(Random01()));
            break;
        }
        case ParticleShape::Cone: {
            float a = Random01() * 2.0f * Mathf::PI;
            // The square root spreads points evenly over the disc. The same value sets the tilt,
            // so centre particles fly straight up and rim ones at the full angle: a draw of 0.25
            // gives half the radius and, at 25 degrees, a tilt of 12.5.
            float spread = std::sqrt(Random01());
            float tilt = coneAngle * Mathf::Deg2Rad * spread;
            dir = {std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a)};
            offset = Vector3{std::cos(a), 0.0f, std::sin(a)} * (radius * spread);
            break;
        }
        case ParticleShape::Box:
            dir = Vector3::up();
            offset = {(Random01() - 0.5f) * boxSize.x, (Random01() - 0.5f) * boxSize.y,
                      (Random01() - 0.5f) * boxSize.z};
            break;
    }
    Particle p{};
    p.position = offset;
    p.velocity = dir * Pick(startSpeed);
    // World-space particles are placed once, at birth, so moving the object later does not drag
    // them along. Local ones go through the matrix in Collect instead.
    if (simulateInWorldSpace) {
        const Matrix4x4& m = transform()->localToWorldMatrix();
        p.position = m.MultiplyPoint3x4(offset);
        p.velocity = m.MultiplyVector(p.velocity);
    }
    p.color = Color::LerpUnclamped(startColorA, startColorB, Random01());
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    // The floor keeps Collect's age / lifetime from dividing by zero.
    p.lifetime = std::max(0.01f, Pick(startLifetime));
    particles_.push_back(p);
}

// Sets playing_ but not emitting_: the particles are simulated, and the system goes idle once they
// are gone, even if Play was never called.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        SpawnOne();
    playing_ = true;
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f || !playing_)
        return;
    // Age and move the living.
    Vector3 gravity = Vector3::down() * (9.81f * gravityModifier);
    // Local particles move in the object's frame, so world-down has to be turned into that frame
    // to keep pointing down when the object is rotated.
    if (!simulateInWorldSpace)
        gravity = transform()->InverseTransformDirection(gravity);
    // With drag 2 and dt 0.1 the speed is multiplied by 0.8. The clamp makes a long step stop a
    // particle rather than reverse it.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += rotationSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        playTime_ += dt;
        // A long step may pass several bursts, hence the loop. The list must be sorted by time,
        // since an entry waits until those before it have fired.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= playTime_) {
            for (int i = 0; i < bursts[nextBurst_].count; ++i)
                SpawnOne();
            ++nextBurst_;
        }
        // Fractions carry over between steps: a rate of 50 with dt 0.03 gives 1.5, so one particle
        // spawns and 0.5 is kept.
        emitCarry_ += rateOverTime * dt;
        while (emitCarry_ >= 1.0f) {
            SpawnOne();
            emitCarry_ -= 1.0f;
        }
        if (playTime_ >= duration) {
            if (looping) {
                // Keeps the overshoot so that loops do not drift: with duration 1, a clock at 1.02
                // goes on from 0.02.
                playTime_ -= duration;
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::Collect(FrameBuilder& builder) {
    if (particles_.empty())
        return;
    Sprite* s = sprite();
    const Material* mat = activeMaterial();
    Color tint = mat != nullptr ? mat->color() : Color::white();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 lossy = transform()->lossyScale();
    // The quads face the camera and have a single size, so a non-uniform scale is reduced to its
    // largest axis.
    float scale = std::max({std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z)});
    const RenderView& view = builder.view();
    Vector3 right = view.overlay ? Vector3::right() : view.right;
    Vector3 up = view.overlay ? Vector3::up() : view.up;
    DynamicParams params;
    params.texture = s->texture();
    params.blend = mat != nullptr && mat->blendMode == BlendMode::Additive ? BlendMode::Additive
                                                                           : BlendMode::Transparent;
    params.sortingOrder = sortingOrder;
    params.position = transform()->position();
    builder.BeginDynamic(params);
    Rect uv = s->uvRect();
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        Color c = p.color * Color::LerpUnclamped(startTint, endTint, t) * tint;
        float half = p.size * Mathf::LerpUnclamped(1.0f, endSizeFactor, t) * scale * 0.5f;
        Vector3 pos = simulateInWorldSpace ? p.position : m.MultiplyPoint3x4(p.position);
        float rad = p.rotation * Mathf::Deg2Rad;
        // Rotates the view's right and up axes by the particle's angle. The corners then go round
        // the quad from lower left through upper left, matching the sprite's uv corners.
        Vector3 ax = (right * std::cos(rad) + up * std::sin(rad)) * half;
        Vector3 ay = (up * std::cos(rad) - right * std::sin(rad)) * half;
        std::uint32_t a = builder.AddVertex(MakeVertex(pos - ax - ay, {uv.xMin(), uv.yMin()}, c));
        std::uint32_t b = builder.AddVertex(MakeVertex(pos - ax + ay, {uv.xMin(), uv.yMax()}, c));
        std::uint32_t cc = builder.AddVertex(MakeVertex(pos + ax + ay, {uv.xMax(), uv.yMax()}, c));
        std::uint32_t d = builder.AddVertex(MakeVertex(pos + ax - ay, {uv.xMax(), uv.yMin()}, c));
        builder.AddQuad(a, b, cc, d);
    }
    builder.EndDynamic();
}

}  // namespace engine
