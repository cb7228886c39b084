#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/TweenCurves.h"

namespace engine {

namespace {

// Clock sums of 0.02 s steps land a hair either side of a duration; this much counts as there.
constexpr double kTimeEpsilon = 1e-6;

Quaternion LoadQuaternion(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}
Vector3 LoadVector3(const float* v) {
    return {v[0], v[1], v[2]};
}
void Store(Quaternion q, float* out) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}
void Store(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

int Components(TweenValueKind kind) {
    switch (kind) {
        case TweenValueKind::Float:
            return 1;
        case TweenValueKind::Vector2:
            return 2;
        case TweenValueKind::Vector3:
        case TweenValueKind::EulerFull:
        case TweenValueKind::Path:
        case TweenValueKind::Jump:
        case TweenValueKind::Shake:
            return 3;
        default:
            return 4;
    }
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// ---------------------------------------------------------------- storage

TweenSystem::Record* TweenSystem::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= capacity())
        return nullptr;
    Record& r = At(index);
    return (r.alive && r.generation == generation) ? &r : nullptr;
}

std::uint32_t TweenSystem::Allocate() {
    if (free_.empty()) {
        auto base = static_cast<std::uint32_t>(capacity());
        blocks_.push_back(std::make_unique<Record[]>(kBlockSize));
        free_.reserve(capacity());
        active_.reserve(capacity());
        for (std::uint32_t i = kBlockSize; i > 0; --i)
            free_.push_back(base + i - 1);
    }
    std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
}

void TweenSystem::Recycle(Record& r) {
    // Keep the text and point buffers so that the next tween in this record allocates nothing.
    std::uint32_t generation = r.generation;
    std::string text = std::move(r.textId);
    std::vector<Vector3> points = std::move(r.points);
    std::vector<float> lengths = std::move(r.lengths);
    r = Record{};
    r.generation = generation;
    r.textId = std::move(text);
    r.textId.clear();
    r.points = std::move(points);
    r.points.clear();
    r.lengths = std::move(lengths);
    r.lengths.clear();
}

void TweenSystem::Compact() {
    if (!dirty_)
        return;
    std::size_t out = 0;
    for (std::uint32_t index : active_) {
        Record& r = At(index);
        if (r.alive) {
            active_[out++] = index;
        } else {
            Recycle(r);
            free_.push_back(index);
        }
    }
    active_.resize(out);
    dirty_ = false;
}

std::size_t TweenSystem::activeCount() const {
    std::size_t count = 0;
    for (std::uint32_t index : active_) {
        const Record& r = At(index);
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
    if (owner != nullptr)
        r.life = owner->life();
    r.get = std::move(getter);
    r.set = std::move(setter);
    r.duration = std::max(0.0f, duration);
    r.ease = defaultEase_;
    r.overshoot = defaultOvershoot_;
    r.period = defaultPeriod_;
    active_.push_back(index);
    return Tween(this, index, r.generation);
}

Tween TweenSystem::Create(const Object* owner, TweenValueKind kind, TweenGetter getter,
                          TweenSetter setter, const float* target, float duration) {
    std::uint32_t index = 0;
    Tween tween = Begin(owner, kind, std::move(getter), std::move(setter), duration, index);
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
    Store(target, r.end);
    r.power = power;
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
    r.strength = strength;
    r.vibrato = vibrato;
    r.randomness = randomness;
    r.fadeOut = fadeOut;
    return tween;
}

void TweenSystem::SetDefaultEase(Ease ease, float overshootOrAmplitude, float period) {
    defaultEase_ = ease;
    defaultOvershoot_ = overshootOrAmplitude;
    defaultPeriod_ = period;
}

// ---------------------------------------------------------------- values

void TweenSystem::Startup(Record& r) {
    if (r.started)
        return;
    r.started = true;
    if (r.from != Record::From::None)
        --pendingFrom_;
    if (r.duration <= 0.0 && r.loops < 0)
        r.loops = 1;  // an endless loop of nothing
    float current[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (r.get)
        r.get(current);

    switch (r.kind) {
        case TweenValueKind::None:
            return;
        case TweenValueKind::Quaternion: {
            Quaternion now = LoadQuaternion(current);
            Quaternion target = LoadQuaternion(r.end);
            if (r.relative)
                target = now * target;
            Quaternion from = r.from == Record::From::Target  ? target
                              : r.from == Record::From::Value ? LoadQuaternion(r.fromValue)
                                                              : now;
            Store(from, r.start);
            Store(r.from == Record::From::Target ? now : target, r.end);
            return;
        }
        case TweenValueKind::AxisLocal:
        case TweenValueKind::AxisWorld: {
            Quaternion now = LoadQuaternion(current);
            if (r.from == Record::From::Target) {
                Vector3 turn = LoadVector3(r.end);
                Quaternion added = Quaternion::AngleAxis(turn.magnitude(), turn);
                now = r.kind == TweenValueKind::AxisLocal ? now * added : added * now;
                Store(-turn, r.end);
            } else if (r.from == Record::From::Value) {
                now = LoadQuaternion(r.fromValue);
            }
            Store(now, r.start);
            return;
        }
        case TweenValueKind::Path:
            if (r.relative) {
                for (Vector3& p : r.points)
                    p += LoadVector3(current);
            }
            r.points.insert(r.points.begin(), LoadVector3(current));
            TweenCurves::BuildPath(r.pathType, r.resolution, r.points, r.lengths);
            return;
        case TweenValueKind::Shake:
            std::copy(current, current + 4, r.start);
            TweenCurves::BuildShake(static_cast<float>(r.duration), r.strength, r.vibrato,
                                    r.randomness, r.fadeOut, randomState_, r.points);
            return;
        case TweenValueKind::Jump:
            std::copy(current, current + 4, r.start);
            if (r.relative) {
                for (int i = 0; i < 3; ++i)
                    r.end[i] += current[i];
            }
            return;
        case TweenValueKind::EulerFull:
            Store(LoadQuaternion(current).eulerAngles(), current);
            break;
        default:
            break;
    }
    // Plain component values (and Euler angles).
    const int n = Components(r.kind);
    float target[4];
    for (int i = 0; i < 4; ++i)
        target[i] = (r.relative && i < n) ? current[i] + r.end[i] : r.end[i];
    const float* from = r.from == Record::From::Target  ? target
                        : r.from == Record::From::Value ? r.fromValue
                                                        : current;
    const float* to = r.from == Record::From::Target ? current : target;
    std::copy(from, from + 4, r.start);
    std::copy(to, to + 4, r.end);
}

void TweenSystem::Evaluate(const Record& r, float e, float* out) const {
    switch (r.kind) {
        case TweenValueKind::None:
            return;
        case TweenValueKind::Quaternion: {
            Quaternion q = e == 1.0f ? LoadQuaternion(r.end)
                                     : Quaternion::SlerpUnclamped(LoadQuaternion(r.start),
                                                                  LoadQuaternion(r.end), e);
            Store(q, out);
            return;
        }
        case TweenValueKind::EulerFull: {
            Vector3 a = LoadVector3(r.start);
            Vector3 b = LoadVector3(r.end);
            Store(Quaternion::Euler(e == 1.0f ? b : Vector3::LerpUnclamped(a, b, e)), out);
            return;
        }
        case TweenValueKind::AxisLocal:
        case TweenValueKind::AxisWorld: {
            Vector3 turn = LoadVector3(r.end);
            Quaternion start = LoadQuaternion(r.start);
            Quaternion added = Quaternion::AngleAxis(turn.magnitude() * e, turn);
            Store(r.kind == TweenValueKind::AxisLocal ? start * added : added * start, out);
            return;
        }
        case TweenValueKind::Path:
            Store(TweenCurves::PathPoint(r.pathType, r.resolution, r.points, r.lengths, e), out);
            return;
        case TweenValueKind::Jump:
            Store(TweenCurves::JumpPoint(LoadVector3(r.start), LoadVector3(r.end), r.power, r.jumps,
                                         e),
                  out);
            return;
        case TweenValueKind::Shake:
            Store(LoadVector3(r.start) + TweenCurves::ShakeOffset(r.points, e), out);
            return;
        default:
            break;
    }
    const int n = Components(r.kind);
    for (int i = 0; i < n; ++i) {
        out[i] = e == 1.0f ? r.end[i] : r.start[i] + (r.end[i] - r.start[i]) * e;
    }
}

void TweenSystem::Apply(Record& r, double position) {
    if (r.kind == TweenValueKind::None || !r.set)
        return;
    double t = r.duration > 0.0 ? std::clamp(position / r.duration, 0.0, 1.0) : 1.0;
    if (r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1)
        t = 1.0 - t;
    float e = Easing::Evaluate(r.ease, static_cast<float>(t), r.overshoot, r.period);
    float value[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Evaluate(r, e, value);
    if (r.snapping) {
        const int n = std::min(Components(r.kind), 3);
        for (int i = 0; i < n; ++i)
            value[i] = std::round(value[i]);
    }
    r.set(value);
}

void TweenSystem::Increment(Record& r) {
    switch (r.kind) {
        case TweenValueKind::None:
        case TweenValueKind::Shake:
            return;
        case TweenValueKind::Quaternion: {
            Quaternion start = LoadQuaternion(r.start);
            Quaternion end = LoadQuaternion(r.end);
            Quaternion step = Quaternion::Inverse(start) * end;
            Store(end, r.start);
            Store((end * step).normalized(), r.end);
            return;
        }
        case TweenValueKind::AxisLocal:
        case TweenValueKind::AxisWorld: {
            float value[4];
            Evaluate(r, 1.0f, value);
            std::copy(value, value + 4, r.start);
            return;
        }
        case TweenValueKind::Path: {
            Vector3 shift = r.points.back() - r.points.front();
            for (Vector3& p : r.points)
                p += shift;
            return;
        }
        default: {
            const int n = Components(r.kind);
            for (int i = 0; i < n; ++i) {
                float change = r.end[i] - r.start[i];
                r.start[i] = r.end[i];
                r.end[i] += change;
            }
            return;
        }
    }
}

// ---------------------------------------------------------------- running

bool TweenSystem::Fire(Record& r, Callback slot) {
    const std::uint32_t generation = r.generation;
    if (r.*slot) {
        // Run a moved-out copy so that the callback may end or re-target its own tween.
        std::function<void()> action = std::move(r.*slot);
        r.*slot = nullptr;
        action();
        if (r.alive && r.generation == generation && !(r.*slot))
            r.*slot = std::move(action);
    }
    return r.alive && r.generation == generation;
}

void TweenSystem::Advance(std::uint32_t index, double dt) {
    Record& r = At(index);
    if (!r.alive)
        return;
    if (OwnerGone(r)) {
        Finish(index, End::Quietly);
        return;
    }
    if (r.delay > 0.0) {
        r.delay -= dt;
        if (r.delay > kTimeEpsilon)
            return;
        dt = std::max(0.0, -r.delay);
        r.delay = 0.0;
    }
    Startup(r);
    r.elapsed += dt;
    while (r.elapsed >= r.duration - kTimeEpsilon) {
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
        r.elapsed = std::max(0.0, r.elapsed - r.duration);
        if (r.loopType == LoopType::Incremental)
            Increment(r);
    }
    Apply(r, r.elapsed);
    Fire(r, &Record::onUpdate);
}

void TweenSystem::Finish(std::uint32_t index, End how) {
    Record& r = At(index);
    if (!r.alive)
        return;
    const std::uint32_t generation = r.generation;
    if (OwnerGone(r))
        how = End::Quietly;
    if (how == End::CompleteNow) {
        Startup(r);
        r.delay = 0.0;
        if (r.loops >= 1) {
            // Jump to the last loop, carrying an incremental tween all the way.
            while (r.completedLoops < r.loops - 1) {
                if (r.loopType == LoopType::Incremental)
                    Increment(r);
                ++r.completedLoops;
            }
        }
        r.elapsed = r.duration;
        Apply(r, r.duration);
        ++r.completedLoops;
        how = End::Completed;
    }
    if (how == End::Completed) {
        if (!Fire(r, &Record::onComplete))
            return;  // ended inside its own callback
    }
    if (!r.alive || r.generation != generation)
        return;
    if (!r.started && r.from != Record::From::None)
        --pendingFrom_;
    r.alive = false;
    ++r.generation;
    dirty_ = true;
    std::function<void()> onKill = std::move(r.onKill);
    r.onKill = nullptr;
    if (onKill)
        onKill();
}

double TweenSystem::DeltaFor(const Record& r, bool fixedStep) const {
    const TimeState& time = World::Current().time;
    if (fixedStep) {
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
    for (std::size_t k = 0; k < n && pendingFrom_ > 0; ++k) {
        std::uint32_t index = active_[k];
        Record& r = At(index);
        if (!r.alive || r.started || r.from == Record::From::None)
            continue;
        if (OwnerGone(r)) {
            Finish(index, End::Quietly);
            continue;
        }
        Startup(r);
        Apply(r, 0.0);
    }
}

void TweenSystem::RunPass(Pass pass) {
    // Tweens made during the pass wait for the next one.
    const std::size_t n = active_.size();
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
                if (r.update != TweenUpdate::Fixed) {
                    Advance(index, DeltaFor(r, false));
                } else if (OwnerGone(r)) {
                    Finish(index, End::Quietly);  // physics steps may be paused
                }
                break;
            case Pass::ZeroLength:
                if (r.delay <= 0.0 && r.duration <= 0.0)
                    Advance(index, 0.0);
                break;
        }
    }
}

void TweenSystem::OnPhase(FramePhase phase) {
    if (active_.empty())
        return;
    if (pendingFrom_ > 0)
        RunFromStarts();
    switch (phase) {
        case FramePhase::FixedStep:
            RunPass(Pass::Fixed);
            break;
        case FramePhase::Update:
            RunPass(Pass::Frame);
            break;
        case FramePhase::Late:
        case FramePhase::EndOfFrame:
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
    if (target == nullptr)
        return false;
    for (std::uint32_t index : active_) {
        const Record& r = At(index);
        if (r.alive && r.owner == target && !OwnerGone(r))
            return true;
    }
    return false;
}

}  // namespace engine
