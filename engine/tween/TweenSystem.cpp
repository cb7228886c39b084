/*
 * Owns the tween records and moves them forward as the frame's phases arrive. A create call takes
 * a free record and lists it as active; OnPhase then shows pending start values, runs the pass
 * that fits the phase, and compacts the list last. Advance turns elapsed time into eased values
 * and callbacks, and Finish is the one place where a tween ends. Callbacks may create or end
 * tweens at any point, so ending only marks a record dead, and its slot is recycled later in
 * Compact. Counters for start values, fixed-step tweens and zero-length tweens let idle work be
 * skipped and must stay balanced.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/TweenValues.h"

namespace engine {

namespace {

// Clock sums of 0.02 s steps land a hair either side of a duration; this much counts as there.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// ---------------------------------------------------------------- storage

TweenSystem::Record* TweenSystem::Find(std::uint32_t index, std::uint32_t generation) const {
    // A default index or one from elsewhere is turned away here; the generation then tells a live
    // tween from an earlier one in the same slot.
    if (index >= capacity())
        return nullptr;
    Record& r = At(index);
    return (r.alive && r.generation == generation) ? &r : nullptr;
}

std::uint32_t TweenSystem::Allocate() {
    if (free_.empty()) {
        // The capacity before the new block is added is the index of the block's first record.
        // Records sit in separately allocated blocks, so references to them stay valid when a
        // callback creates tweens and storage grows.
        auto base = static_cast<std::uint32_t>(capacity());
        blocks_.push_back(std::make_unique<Record[]>(kBlockSize));
        // Room for the usual text ids ("ArmRotationTween" and a number) from the start.
        for (std::uint32_t i = 0; i < kBlockSize; ++i)
            blocks_.back()[i].textId.reserve(kTextIdCapacity);
        // Each list can hold every record, so none of them reallocates until another block is
        // added.
        free_.reserve(capacity());
        active_.reserve(capacity());
        activeOwners_.reserve(capacity());
        // Pushed in reverse because slots are taken from the back: the lowest index goes out
        // first.
        for (std::uint32_t i = kBlockSize; i > 0; --i)
            free_.push_back(base + i - 1);
    }
    std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
}

void TweenSystem::Recycle(Record& r) {
    // Keep the id text in the record, and hand point buffers to the next path or shake, so
    // that later tweens allocate nothing.
    std::uint32_t generation = r.generation;
    // The text and the generation are saved before the reset. Without the generation, which Finish
    // has raised, a handle to the ended tween could match the slot's next user.
    std::string text = std::move(r.textId);
    if (r.points.capacity() > 0 || r.lengths.capacity() > 0) {
        r.points.clear();
        r.lengths.clear();
        spareBuffers_.push_back({std::move(r.points), std::move(r.lengths)});
    }
    r = Record{};
    r.generation = generation;
    r.textId = std::move(text);
    r.textId.clear();
}

void TweenSystem::TakeBuffers(Record& r) {
    // A record that already has a buffer keeps it.
    if (spareBuffers_.empty() || r.points.capacity() > 0)
        return;
    r.points = std::move(spareBuffers_.back().points);
    r.lengths = std::move(spareBuffers_.back().lengths);
    spareBuffers_.pop_back();
}

void TweenSystem::Compact() {
    // Slots return to the free list only here, never in the middle of a pass. Until then a
    // position in `active_` keeps its meaning, and code that still holds an ended record cannot
    // see it reused.
    if (!dirty_)
        return;
    std::size_t out = 0;
    for (std::size_t k = 0, n = active_.size(); k < n; ++k) {
        const std::uint32_t index = active_[k];
        Record& r = At(index);
        if (r.alive) {
            // Both lists are packed in step and in order, because KillTarget and IsTweeningTarget
            // rely on equal positions.
            activeOwners_[out] = activeOwners_[k];
            active_[out++] = index;
        } else {
            Recycle(r);
            free_.push_back(index);
        }
    }
    active_.resize(out);
    activeOwners_.resize(out);
    dirty_ = false;
}

std::size_t TweenSystem::activeCount() const {
    std::size_t count = 0;
    for (std::uint32_t index : active_) {
        const Record& r = At(index);
        // A tween whose owner is destroyed stays in the list until a pass ends it, so it is left
        // out of the count.
        if (r.alive && !OwnerGone(r))
            ++count;
    }
    return count;
}

// ---------------------------------------------------------------- creation

Tween TweenSystem::Begin(const Object* owner, TweenValueKind kind, TweenGetter getter,
                         TweenSetter setter, float duration, std::uint32_t& index) {
    index = Allocate();
    Record& r = At(index);
    r.alive = true;
    r.kind = kind;
    r.owner = owner;
    if (owner != nullptr) {
        r.life = owner->life();
        if (!owner->IsAlive()) {
            // The last frame pass noted that every owner was alive, which lets later checks be
            // skipped. A tween made for an owner that is already gone breaks that, so the note is
            // withdrawn, and the flag stops a running frame pass from renewing it.
            ownersSeenAlive_ = kNotSeen;
            madeForGoneOwner_ = true;
        }
    }
    r.get = std::move(getter);
    r.set = std::move(setter);
    r.duration = std::max(0.0f, duration);
    // Finish takes this back. While the count is above zero, the late phases run an extra pass for
    // tweens that need no time.
    if (r.duration <= 0.0)
        ++zeroLengthCount_;
    r.ease = defaultEase_;
    r.overshoot = defaultOvershoot_;
    r.period = defaultPeriod_;
    active_.push_back(index);
    activeOwners_.push_back(owner);
    return Tween(this, index, r.generation);
}

Tween TweenSystem::Create(const Object* owner, TweenValueKind kind, TweenGetter getter,
                          TweenSetter setter, const float* target, float duration) {
    std::uint32_t index = 0;
    Tween tween = Begin(owner, kind, std::move(getter), std::move(setter), duration, index);
    // Reads four floats whatever the kind; a null target leaves the record's default end value.
    if (target != nullptr)
        std::copy(target, target + 4, At(index).end);
    return tween;
}

Tween TweenSystem::CreatePath(const Object* owner, TweenGetter getter, TweenSetter setter,
                              std::span<const Vector3> points, float duration, PathType type,
                              int resolution) {
    std::uint32_t index = 0;
    Tween tween =
        Begin(owner, TweenValueKind::Path, std::move(getter), std::move(setter), duration, index);
    Record& r = At(index);
    TakeBuffers(r);
    // Room for one point more than the caller gave, so that one can be added without reallocating.
    // The points are only stored here; the length table is not built yet.
    r.points.reserve(points.size() + 1);
    r.points.assign(points.begin(), points.end());
    r.pathType = type;
    r.resolution = std::max(1, resolution);
    return tween;
}

Tween TweenSystem::CreateJump(const Object* owner, TweenGetter getter, TweenSetter setter,
                              Vector3 target, float power, int jumps, float duration) {
    std::uint32_t index = 0;
    Tween tween =
        Begin(owner, TweenValueKind::Jump, std::move(getter), std::move(setter), duration, index);
    Record& r = At(index);
    r.end[0] = target.x;
    r.end[1] = target.y;
    r.end[2] = target.z;
    r.power = power;
    // At least one hop, whatever the caller passes.
    r.jumps = std::max(1, jumps);
    return tween;
}

Tween TweenSystem::CreateShake(const Object* owner, TweenGetter getter, TweenSetter setter,
                               float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
    std::uint32_t index = 0;
    Tween tween =
        Begin(owner, TweenValueKind::Shake, std::move(getter), std::move(setter), duration, index);
    Record& r = At(index);
    // Only the settings are stored at creation, along with a spare buffer if there is one.
    TakeBuffers(r);
    r.strength = strength;
    r.vibrato = vibrato;
    r.randomness = randomness;
    r.fadeOut = fadeOut;
    return tween;
}

void TweenSystem::SetDefaultEase(Ease ease, float overshootOrAmplitude, float period) {
    // Begin copies these into each new record, so running tweens keep their curve. SetEase on a
    // handle, when given only an ease, uses the fixed defaults of Easing and not these.
    defaultEase_ = ease;
    defaultOvershoot_ = overshootOrAmplitude;
    defaultPeriod_ = period;
}

// ---------------------------------------------------------------- values

void TweenSystem::Startup(Record& r) {
    // Runs once per tween, either when its delay is over, early for a start value, or from Finish
    // when it is completed before it started.
    if (r.started)
        return;
    r.started = true;
    // Balances the count that SetFrom made. With `started` set, a later SetFrom is refused and
    // cannot count again.
    if (r.from != Record::From::None)
        --pendingFrom_;
    // Such a tween would never leave the loop in Advance, since each play ends at once and no time
    // is used up.
    if (r.duration <= 0.0 && r.loops < 0)
        r.loops = 1;  // an endless loop of nothing
    TweenValues::Start(r, randomState_);
}

void TweenSystem::Apply(Record& r, double position) {
    if (r.kind == TweenValueKind::None || !r.set)
        return;
    // A tween without length is at its end straight away, which also avoids dividing by zero.
    double t = r.duration > 0.0 ? std::clamp(position / r.duration, 0.0, 1.0) : 1.0;
    // Odd loops of a Yoyo run the progress backwards before easing, so the same curve is retraced:
    // a quarter into the second loop t is 0.75. This depends on `completedLoops` still holding the
    // loops before the current one.
    if (r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1)
        t = 1.0 - t;
    float e = Easing::Evaluate(r.ease, static_cast<float>(t), r.overshoot, r.period);
    float value[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    TweenValues::Evaluate(r, e, value);
    if (r.snapping) {
        // At most three components are rounded; the fourth is left as it is.
        const int n = std::min(TweenValues::Components(r.kind), 3);
        for (int i = 0; i < n; ++i)
            value[i] = std::round(value[i]);
    }
    r.set(value);
}

// ---------------------------------------------------------------- running

bool TweenSystem::Fire(Record& r, Callback slot) {
    // The result tells the caller whether the tween survived its callback. After false, the caller
    // must not go on with the record.
    const std::uint32_t generation = r.generation;
    if (r.*slot) {
        // Run a moved-out copy so that the callback may end or re-target its own tween.
        Action action = std::move(r.*slot);
        r.*slot = nullptr;
        action();
        // The action goes back only if the tween still lives and the callback did not set a new
        // one in its place.
        if (r.alive && r.generation == generation && !(r.*slot))
            r.*slot = std::move(action);
    }
    return r.alive && r.generation == generation;
}

void TweenSystem::Advance(std::uint32_t index, double dt) {
    Record& r = At(index);
    if (!r.alive)
        return;
    if (OwnerMayBeGone(r)) {
        // Ended before anything is applied, so the setter does not run for a destroyed owner.
        Finish(index, End::Quietly);
        return;
    }
    if (r.delay > 0.0) {
        r.delay -= dt;
        if (r.delay > kTimeEpsilon)
            return;
        // Time left over from the delay goes into the tween: a delay of 0.05 with steps of 0.02
        // ends in the third step, which passes on 0.01.
        dt = std::max(0.0, -r.delay);
        r.delay = 0.0;
    }
    Startup(r);
    r.elapsed += dt;
    // One long step can end several loops: with a duration of 0.5 and three loops, a step of 1.2
    // applies the end value twice and leaves 0.2 for the third. OnStepComplete runs for each of
    // them, OnUpdate once per step.
    while (r.elapsed >= r.duration - kTimeEpsilon) {
        // The end value is applied before the loop is counted, because a Yoyo takes its direction
        // from the count.
        Apply(r, r.duration);
        const bool last = r.loops >= 0 && r.completedLoops + 1 >= std::max(1, r.loops);
        ++r.completedLoops;
        if (last) {
            r.elapsed = r.duration;
            if (!Fire(r, &Record::onUpdate) || !Fire(r, &Record::onStepComplete))
                return;
            Finish(index, End::Completed);
            return;
        }
        if (!Fire(r, &Record::onStepComplete))
            return;
        // The tolerance can end a loop slightly early, which would leave a tiny negative
        // remainder.
        r.elapsed = std::max(0.0, r.elapsed - r.duration);
        if (r.loopType == LoopType::Incremental)
            TweenValues::Increment(r);
    }
    Apply(r, r.elapsed);
    Fire(r, &Record::onUpdate);
}

void TweenSystem::Finish(std::uint32_t index, End how) {
    Record& r = At(index);
    // Ending a tween twice is harmless: the second call finds it dead and runs no callback.
    if (!r.alive)
        return;
    const std::uint32_t generation = r.generation;
    // With the owner gone no value is applied and OnComplete is skipped, but OnKill still runs.
    if (OwnerGone(r))
        how = End::Quietly;
    if (how == End::CompleteNow) {
        Startup(r);
        r.delay = 0.0;
        // With 4 loops and 1 completed, the count goes to 3, the fourth loop's end is applied, and
        // the count becomes 4. A Yoyo therefore ends at its start value, since 3 is odd. An
        // endless tween skips this and ends its current loop.
        if (r.loops >= 1) {
            // Jump to the last loop, carrying an incremental tween all the way.
            while (r.completedLoops < r.loops - 1) {
                if (r.loopType == LoopType::Incremental)
                    TweenValues::Increment(r);
                ++r.completedLoops;
            }
        }
        r.elapsed = r.duration;
        Apply(r, r.duration);
        ++r.completedLoops;
        how = End::Completed;
    }
    if (how == End::Completed) {
        // The record is still alive during OnComplete, so the handle works there. If that callback
        // kills the tween, the inner call does the clean-up and this one stops.
        if (!Fire(r, &Record::onComplete))
            return;  // ended inside its own callback
    }
    if (!r.alive || r.generation != generation)
        return;
    // A tween that ends before it started never reached Startup, so its pending start value is
    // taken off here.
    if (!r.started && r.from != Record::From::None)
        --pendingFrom_;
    r.alive = false;
    // Raised before OnKill runs, so handles to this tween are already inert inside that callback.
    ++r.generation;
    if (r.update == TweenUpdate::Fixed)
        --fixedCount_;
    if (r.duration <= 0.0)
        --zeroLengthCount_;
    dirty_ = true;
    Action onKill = std::move(r.onKill);
    r.onKill = nullptr;
    if (onKill)
        onKill();
}

double TweenSystem::DeltaFor(const Record& r, bool fixedStep) const {
    const TimeState& time = World::Current().time;
    if (fixedStep) {
        // Turns a physics step back into real time: a step of 0.02 at time scale 0.5 stands for
        // 0.04 real seconds. The test also avoids dividing by zero.
        if (r.ignoreTimeScale && time.timeScale > 0.0f)
            return time.fixedDeltaTime / time.timeScale;
        return time.fixedDeltaTime;
    }
    if (r.update == TweenUpdate::Unscaled || r.ignoreTimeScale)
        return time.unscaledDeltaTime;
    return time.deltaTime;
}

void TweenSystem::RunFromStarts() {
    // A "from" tween shows its start value right away, before its delay.
    const std::size_t n = active_.size();
    // Stops as soon as no start value is pending. The list is read by position because callbacks
    // may make it grow.
    for (std::size_t k = 0; k < n && pendingFrom_ > 0; ++k) {
        std::uint32_t index = active_[k];
        Record& r = At(index);
        if (!r.alive || r.started || r.from == Record::From::None)
            continue;
        if (OwnerGone(r)) {
            Finish(index, End::Quietly);
            continue;
        }
        // The delay is left alone, so Advance still counts it down while the object shows the
        // start value.
        Startup(r);
        Apply(r, 0.0);
    }
}

void TweenSystem::RunPass(Pass pass) {
    // Tweens made during the pass wait for the next one.
    const std::size_t n = active_.size();
    const std::uint64_t deathsBefore = Object::deathCount();
    madeForGoneOwner_ = false;
    for (std::size_t k = 0; k < n; ++k) {
        std::uint32_t index = active_[k];
        Record& r = At(index);
        if (!r.alive)
            continue;
        switch (pass) {
            case Pass::Fixed:
                if (r.update == TweenUpdate::Fixed)
                    Advance(index, DeltaFor(r, true));
                break;
            case Pass::Frame:
                // Covers both scaled and unscaled tweens; DeltaFor picks the clock.
                if (r.update != TweenUpdate::Fixed) {
                    Advance(index, DeltaFor(r, false));
                } else if (OwnerMayBeGone(r)) {
                    Finish(index, End::Quietly);  // physics steps may be paused
                }
                break;
            case Pass::ZeroLength:
                // Lets a zero-length tween made after the frame pass still finish in the same
                // frame.
                if (r.delay <= 0.0 && r.duration <= 0.0)
                    Advance(index, 0.0);
                break;
        }
    }
    // The frame's pass looks at every live tween: with no object destroyed meanwhile, and no
    // tween made for one already gone, every owner was alive at its end.
    if (pass == Pass::Frame && !madeForGoneOwner_ && Object::deathCount() == deathsBefore)
        ownersSeenAlive_ = deathsBefore;
}

void TweenSystem::OnPhase(FramePhase phase) {
    // Ended tweens stay listed until Compact, so an empty list also means there is nothing to
    // recycle.
    if (active_.empty())
        return;
    if (pendingFrom_ > 0)
        RunFromStarts();
    switch (phase) {
        case FramePhase::FixedStep:
            if (fixedCount_ > 0)
                RunPass(Pass::Fixed);
            break;
        case FramePhase::Update:
            RunPass(Pass::Frame);
            break;
        case FramePhase::Late:
        case FramePhase::EndOfFrame:
            if (zeroLengthCount_ > 0)
                RunPass(Pass::ZeroLength);
            break;
        default:
            break;
    }
    Compact();
}

// ---------------------------------------------------------------- kills and queries

int TweenSystem::Kill(int id, bool complete) {
    int ended = 0;
    // The list length is taken first, so a tween that a callback creates under the same id is not
    // ended by this call. Positions hold because Finish does not compact. The result is the number
    // of tweens ended, 0 when none matched.
    for (std::size_t k = 0, n = active_.size(); k < n; ++k) {
        const Record& r = At(active_[k]);
        if (!r.alive || !r.hasIntId || r.intId != id)
            continue;
        Finish(active_[k], complete ? End::CompleteNow : End::Quietly);
        ++ended;
    }
    return ended;
}

int TweenSystem::Kill(std::string_view id, bool complete) {
    int ended = 0;
    for (std::size_t k = 0, n = active_.size(); k < n; ++k) {
        const Record& r = At(active_[k]);
        if (!r.alive || !r.hasTextId || r.textId != id)
            continue;
        Finish(active_[k], complete ? End::CompleteNow : End::Quietly);
        ++ended;
    }
    return ended;
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    int ended = 0;
    if (target == nullptr)
        return 0;
    for (std::size_t k = 0, n = active_.size(); k < n; ++k) {
        // Comparing the parallel owner list first avoids touching the records of other owners.
        if (activeOwners_[k] != target)
            continue;
        const Record& r = At(active_[k]);
        if (!r.alive || r.owner != target)
            continue;
        Finish(active_[k], complete ? End::CompleteNow : End::Quietly);
        ++ended;
    }
    return ended;
}

int TweenSystem::KillAll(bool complete) {
    int ended = 0;
    // Tweens created by the callbacks of this call survive it.
    for (std::size_t k = 0, n = active_.size(); k < n; ++k) {
        if (!At(active_[k]).alive)
            continue;
        Finish(active_[k], complete ? End::CompleteNow : End::Quietly);
        ++ended;
    }
    return ended;
}

bool TweenSystem::IsTweening(int id) const {
    for (std::uint32_t index : active_) {
        const Record& r = At(index);
        // Tweens still waiting in their delay count as running; those with a destroyed owner do
        // not, even before a pass has ended them.
        if (r.alive && r.hasIntId && r.intId == id && !OwnerGone(r))
            return true;
    }
    return false;
}

bool TweenSystem::IsTweening(std::string_view id) const {
    for (std::uint32_t index : active_) {
        const Record& r = At(index);
        if (r.alive && r.hasTextId && r.textId == id && !OwnerGone(r))
            return true;
    }
    return false;
}

bool TweenSystem::IsTweeningTarget(const Object* target) const {
    // Null would otherwise match the tweens that were made without an owner.
    if (target == nullptr)
        return false;
    for (std::size_t k = 0, n = active_.size(); k < n; ++k) {
        if (activeOwners_[k] != target)
            continue;
        const Record& r = At(active_[k]);
        if (r.alive && r.owner == target && !OwnerGone(r))
            return true;
    }
    return false;
}

}  // namespace engine
