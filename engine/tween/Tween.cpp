/*
 * Lets callers set up, query and end a tween through a small value handle, while the data lives in
 * a record held by the tween system. A call resolves index and generation to the record, changes
 * its fields and returns the same handle, so that settings can be chained. The system reads those
 * fields later, when it starts and advances the tween. Two of the system's counters, for pending
 * start values and for fixed-step tweens, are also updated from here; the system skips the
 * matching work while they are zero.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The record outlives a destroyed owner until a later pass ends the tween, so the owner's life
// flag is checked too. A tween without an owner has no such flag and is active for as long as its
// record is found.
bool Tween::IsActive() const {
    TweenRecord* r = record();
    return r != nullptr && !(r->life && !r->life->alive);
}

TweenRecord* Tween::record() const {
    return system_ != nullptr ? system_->Find(index_, generation_) : nullptr;
}

// Every call below looks the record up again, so that a handle to an ended tween is inert.
#define TWEEN_RECORD_OR_RETURN(value) \
    TweenRecord* r = record();        \
    if (r == nullptr)                 \
    return value

Tween& Tween::SetEase(Ease ease) {
    // Passing the defaults also drops an overshoot or period given by an earlier call.
    return SetEase(ease, Easing::kDefaultOvershoot, 0.0f);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->ease = ease;
    r->overshoot = overshootOrAmplitude;
    r->period = period;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TWEEN_RECORD_OR_RETURN(*this);
    // A tween with a start value counts as started from its first update, even while its delay
    // still runs, so its delay is fixed by then.
    if (!r->started)
        r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_RECORD_OR_RETURN(*this);
    // Every negative count becomes -1 and 0 becomes 1, so the record holds either -1 or a real
    // number of plays.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->relative = relative;
    return *this;
}

namespace {

bool IsRotation(TweenValueKind kind) {
    return kind == TweenValueKind::Quaternion || kind == TweenValueKind::AxisLocal ||
           kind == TweenValueKind::AxisWorld;
}

}  // namespace

// `pendingFrom` counts the unstarted tweens that have a start value, so only the first marking
// adds to it; a second SetFrom just replaces the value. Startup takes the count back, or Finish
// for a tween that never started.
static bool MarkFrom(TweenRecord* r, int& pendingFrom) {
    if (r->started)
        return false;  // too late: the start value is already read
    if (r->from == TweenRecord::From::None)
        ++pendingFrom;
    return true;
}

Tween& Tween::SetFrom() {
    TWEEN_RECORD_OR_RETURN(*this);
    if (r->kind == TweenValueKind::Path || r->kind == TweenValueKind::Shake ||
        r->kind == TweenValueKind::Jump || r->kind == TweenValueKind::None) {
        Debug::LogWarning("this kind of tween cannot play from its target");
        return *this;
    }
    if (MarkFrom(r, system_->pendingFrom_))
        r->from = TweenRecord::From::Target;
    return *this;
}

// Stores a start value if it suits the tween's kind; warns otherwise.
static void StoreFrom(TweenRecord* r, int& pendingFrom, bool suits, const float* value) {
    if (!suits) {
        Debug::LogWarning("a tween was given a start value of the wrong type");
        return;
    }
    if (!MarkFrom(r, pendingFrom))
        return;
    // Four floats are copied whatever the kind, so callers pad shorter values with zeros.
    std::copy(value, value + 4, r->fromValue);
    r->from = TweenRecord::From::Value;
}

Tween& Tween::SetFrom(float value) {
    TWEEN_RECORD_OR_RETURN(*this);
    const float v[4] = {value, 0.0f, 0.0f, 0.0f};
    StoreFrom(r, system_->pendingFrom_, r->kind == TweenValueKind::Float, v);
    return *this;
}

Tween& Tween::SetFrom(Vector2 value) {
    TWEEN_RECORD_OR_RETURN(*this);
    const float v[4] = {value.x, value.y, 0.0f, 0.0f};
    StoreFrom(r, system_->pendingFrom_, r->kind == TweenValueKind::Vector2, v);
    return *this;
}

Tween& Tween::SetFrom(Vector3 value) {
    TWEEN_RECORD_OR_RETURN(*this);
    // EulerFull is not a rotation kind here. The Quaternion overload hands EulerFull back to this
    // one, so the two cannot call each other forever.
    if (IsRotation(r->kind))
        return SetFrom(Quaternion::Euler(value));
    const float v[4] = {value.x, value.y, value.z, 0.0f};
    bool suits = r->kind == TweenValueKind::Vector3 || r->kind == TweenValueKind::EulerFull;
    StoreFrom(r, system_->pendingFrom_, suits, v);
    return *this;
}

Tween& Tween::SetFrom(Quaternion value) {
    TWEEN_RECORD_OR_RETURN(*this);
    if (r->kind == TweenValueKind::EulerFull)
        return SetFrom(value.eulerAngles());
    const float v[4] = {value.x, value.y, value.z, value.w};
    StoreFrom(r, system_->pendingFrom_, IsRotation(r->kind), v);
    return *this;
}

Tween& Tween::SetFrom(Color value) {
    TWEEN_RECORD_OR_RETURN(*this);
    const float v[4] = {value.r, value.g, value.b, value.a};
    StoreFrom(r, system_->pendingFrom_, r->kind == TweenValueKind::Color, v);
    return *this;
}

Tween& Tween::SetId(int id) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->hasIntId = true;
    r->intId = id;
    // The old text stays in the record but no longer matches, since lookups test the flag first.
    r->hasTextId = false;
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->hasTextId = true;
    r->textId.assign(id);
    r->hasIntId = false;
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update, bool ignoreTimeScale) {
    TWEEN_RECORD_OR_RETURN(*this);
    // Adds the difference between the new and the old clock: Frame to Fixed gives +1, Fixed to
    // Unscaled -1, Fixed to Fixed 0. The old clock must still be in the record at this point.
    system_->fixedCount_ +=
        (update == TweenUpdate::Fixed ? 1 : 0) - (r->update == TweenUpdate::Fixed ? 1 : 0);
    r->update = update;
    r->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->snapping = snapping;
    return *this;
}

Tween& Tween::OnComplete(Action action) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->onComplete = std::move(action);
    return *this;
}

Tween& Tween::OnStepComplete(Action action) {
    TWEEN_RECORD_OR_RETURN(*this);
    // An action set from inside the running callback stays: Fire puts the old one back only into
    // an empty slot.
    r->onStepComplete = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(Action action) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::OnKill(Action action) {
    TWEEN_RECORD_OR_RETURN(*this);
    r->onKill = std::move(action);
    return *this;
}

void Tween::Kill(bool complete) {
    TWEEN_RECORD_OR_RETURN();
    // The callbacks run inside this call. Without completion the value stays where it is, but
    // OnKill still runs.
    system_->Finish(index_, complete ? TweenSystem::End::CompleteNow : TweenSystem::End::Quietly);
}

int Tween::completedLoops() const {
    // Reads 0 once the tween has ended; inside OnComplete the record is still alive and gives the
    // real count.
    TWEEN_RECORD_OR_RETURN(0);
    return r->completedLoops;
}

float Tween::duration() const {
    TWEEN_RECORD_OR_RETURN(0.0f);
    // The length of a single loop, without the delay.
    return static_cast<float>(r->duration);
}

#undef TWEEN_RECORD_OR_RETURN

}  // namespace engine
