#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a tween animates; chooses how start, target and progress make a value.
enum class TweenValueKind : std::uint8_t {
    None,        // no value: a timer (delayed calls)
    Float,       // 1 component
    Vector2,     // 2 components
    Vector3,     // 3 components
    Color,       // 4 components
    Quaternion,  // shortest-way rotation (spherical interpolation)
    EulerFull,   // rotation through the Euler angles, beyond 360
    AxisLocal,   // rotation added about the object's own axes
    AxisWorld,   // rotation added about the parent's axes
    Path,        // position along a path through points
    Jump,        // position hopping to a target
    Shake,       // position shaking around its start
};

// Values cross the type-erased getter and setter as four floats (x y z w, or r g b a).
using TweenGetter = std::function<void(float* out)>;
using TweenSetter = std::function<void(const float* value)>;

// One tween's state, kept in the system's reusable blocks. Tween handles read it. What every
// frame's advance reads comes first, so that a frame touches few cache lines of each record.
struct TweenRecord {
    // Where a "from" tween starts: nowhere special, at its target, or at a given value.
    enum class From : std::uint8_t { None, Target, Value };

    std::uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    bool relative = false;
    bool snapping = false;
    bool ignoreTimeScale = false;
    bool fadeOut = false;
    bool hasIntId = false;
    bool hasTextId = false;
    From from = From::None;
    TweenValueKind kind = TweenValueKind::None;
    TweenUpdate update = TweenUpdate::Frame;
    LoopType loopType = LoopType::Restart;
    PathType pathType = PathType::CatmullRom;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kDefaultOvershoot;
    float period = 0.0f;
    int loops = 1;
    int completedLoops = 0;
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;
    float start[4] = {};
    float end[4] = {};
    TweenSetter set;
    Action onUpdate;
    Action onStepComplete;
    std::shared_ptr<const ObjectLife> life;

    int resolution = 10;
    int jumps = 1;
    int vibrato = 10;
    int intId = 0;
    float power = 0.0f;
    float randomness = 90.0f;
    float fromValue[4] = {};
    Vector3 strength;
    std::string textId;
    const Object* owner = nullptr;
    TweenGetter get;
    std::vector<Vector3> points;  // path points from the start on, or shake offsets
    std::vector<float> lengths;   // path distance at each sample
    Action onComplete;
    Action onKill;
};

// The world's tweens: storage, clocks and callbacks. Created on first use through
// World::System<TweenSystem>(); game code goes through the Tweens helpers.
//
// Clocks: Frame and Unscaled tweens advance once a frame after the routines (FramePhase::
// Update); Fixed tweens advance in every physics step, before trigger detection. A tween of
// length 0 with no delay finishes in the frame it was made in, whatever its clock.
//
// Storage: tween records sit in fixed-size blocks that are reused; once the blocks are warm,
// starting and ending tweens allocates nothing (paths and shakes reuse their point lists).
class TweenSystem final : public WorldSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    void OnPhase(FramePhase phase) override;
    SystemOrder Order() const override { return SystemOrder::Tweens; }

    // --- building blocks of the Tweens helpers. `owner` may be null (the tween then lives as
    // long as the world); otherwise the tween ends quietly when the owner is destroyed.
    Tween Create(const Object* owner, TweenValueKind kind, TweenGetter getter, TweenSetter setter,
                 const float* target, float duration);
    Tween CreatePath(const Object* owner, TweenGetter getter, TweenSetter setter,
                     std::span<const Vector3> points, float duration, PathType type,
                     int resolution);
    Tween CreateJump(const Object* owner, TweenGetter getter, TweenSetter setter, Vector3 target,
                     float power, int jumps, float duration);
    Tween CreateShake(const Object* owner, TweenGetter getter, TweenSetter setter, float duration,
                      Vector3 strength, int vibrato, float randomness, bool fadeOut);

    // --- queries and kills; each returns how many tweens it ended
    int Kill(int id, bool complete);
    int Kill(std::string_view id, bool complete);
    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(int id) const;
    bool IsTweening(std::string_view id) const;
    bool IsTweeningTarget(const Object* target) const;

    // Ease given to tweens made from now on.
    void SetDefaultEase(Ease ease, float overshootOrAmplitude, float period);
    Ease defaultEase() const { return defaultEase_; }

    // Live tweens, and records allocated (live or free).
    std::size_t activeCount() const;
    std::size_t capacity() const { return blocks_.size() * kBlockSize; }

private:
    friend class Tween;
    using Record = TweenRecord;
    using Callback = Action Record::*;

    static constexpr std::uint32_t kBlockShift = 8;
    static constexpr std::uint32_t kBlockSize = 1u << kBlockShift;
    static constexpr std::size_t kTextIdCapacity = 32;

    Record& At(std::uint32_t index) const {
        return blocks_[index >> kBlockShift][index & (kBlockSize - 1)];
    }
    Record* Find(std::uint32_t index, std::uint32_t generation) const;
    std::uint32_t Allocate();
    Tween Begin(const Object* owner, TweenValueKind kind, TweenGetter getter, TweenSetter setter,
                float duration, std::uint32_t& index);

    bool OwnerGone(const Record& r) const { return r.life && !r.life->alive; }
    // The same, reading the owner only when an object has been destroyed since every live
    // tween's owner was last seen alive: a frame of tweens does not visit their owners.
    bool OwnerMayBeGone(const Record& r) const {
        return Object::deathCount() != ownersSeenAlive_ && OwnerGone(r);
    }
    enum class Pass : std::uint8_t { Fixed, Frame, ZeroLength };
    void RunPass(Pass pass);
    void Advance(std::uint32_t index, double dt);
    void Startup(Record& r);
    void Apply(Record& r, double position);
    enum class End : std::uint8_t { Quietly, Completed, CompleteNow };
    void Finish(std::uint32_t index, End how);
    void RunFromStarts();
    // Runs a callback slot without letting it destroy itself; false if the tween ended in it.
    bool Fire(Record& r, Callback slot);
    void Compact();
    void Recycle(Record& r);
    // Gives a path or shake the point buffers of an ended one.
    void TakeBuffers(Record& r);
    double DeltaFor(const Record& r, bool fixedStep) const;

    std::vector<std::unique_ptr<Record[]>> blocks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;
    // The owner of each of active_'s records, side by side: a kill by target (a plant changing
    // state ends its grow tween) reads this short list, not every live record.
    std::vector<const Object*> activeOwners_;
    struct Buffers {
        std::vector<Vector3> points;
        std::vector<float> lengths;
    };
    std::vector<Buffers> spareBuffers_;
    bool dirty_ = false;
    int pendingFrom_ = 0;
    // Live tweens on the physics clock, and live tweens of length 0: the passes that only they
    // take part in are left out while there are none.
    int fixedCount_ = 0;
    int zeroLengthCount_ = 0;
    // The death count at which every live tween's owner was last seen alive (at the end of a
    // frame's pass), or kNotSeen; a tween made for an owner already gone unsets it.
    static constexpr std::uint64_t kNotSeen = ~std::uint64_t{0};
    std::uint64_t ownersSeenAlive_ = kNotSeen;
    bool madeForGoneOwner_ = false;
    Ease defaultEase_ = Ease::OutQuad;
    float defaultOvershoot_ = Easing::kDefaultOvershoot;
    float defaultPeriod_ = 0.0f;
    std::uint32_t randomState_ = 0x9E3779B9u;
};

}  // namespace engine
