#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A value picked at random between two bounds for each particle.
struct MinMaxFloat {
    float min = 1.0f;
    float max = 1.0f;
};

// Where new particles start and which way they fly, in the object's frame (scaled by it):
// Sphere and Hemisphere (upper half, +y) outwards from the centre within `radius`; Cone upwards
// (+y) within `coneAngle` degrees of the axis from a disc of `radius`; Box inside +-boxSize/2,
// flying up.
enum class ParticleShape { Sphere, Hemisphere, Cone, Box };

// Bursts and streams of camera-facing sprites. A burst list fires at set times after Play; a rate
// emits continuously while playing. Each particle lives startLifetime seconds, moving with its
// start speed, pulled by gravity and slowed by drag, and blends from its start colour times
// startTint to times endTint, and from its start size to size * endSizeFactor. The object's scale
// scales sizes, speeds and the shape. Uses game time (scaled) unless useUnscaledTime. With
// playOnAwake it starts by itself before its first update, and again whenever it is re-enabled.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    bool simulateInWorldSpace = true;
    int maxParticles = 1000;

    MinMaxFloat startLifetime{0.6f, 1.0f};
    MinMaxFloat startSpeed{1.5f, 3.0f};
    MinMaxFloat startSize{0.1f, 0.2f};
    MinMaxFloat startRotation{0.0f, 0.0f};  // degrees about the view axis
    float rotationSpeed = 0.0f;             // degrees per second
    Color startColorA = Color::white();     // each particle picks between A and B
    Color startColorB = Color::white();
    Color startTint = Color::white();
    Color endTint{1, 1, 1, 0};
    float endSizeFactor = 1.0f;
    float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards
    float drag = 0.0f;             // fraction of speed lost per second

    float rateOverTime = 0.0f;
    std::vector<Burst> bursts{{0.0f, 20}};

    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0.1f;
    float coneAngle = 25.0f;
    Vector3 boxSize{1, 1, 1};

    Sprite* sprite() const;  // the soft dot unless set
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }

    // Starts (or restarts) emitting; child systems too unless told otherwise.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once.
    void Emit(int count);
    // Advances the simulation by `seconds` (what Update does each frame).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Still emitting or with particles alive.
    bool HasActivity() const { return isEmitting() || !particles_.empty(); }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Collect(FrameBuilder& builder) override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float rotation;
        float age;
        float lifetime;
    };

    float Random01();
    float Pick(MinMaxFloat range) { return range.min + (range.max - range.min) * Random01(); }
    void SpawnOne();
    std::vector<ParticleSystem*> Children();

    Ref<Sprite> sprite_;
    std::vector<Particle> particles_;
    bool started_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float playTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    std::uint32_t rng_ = 0;
};

}  // namespace engine
