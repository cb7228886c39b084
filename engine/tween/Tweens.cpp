/*
 * Builds the ready-made tweens for transforms and forwards the control calls to the tween system
 * of the current world. A transform tween is a getter and setter pair over one property, with the
 * transform as owner; To and ToEuler choose the value kind, while jumps, paths and shakes call the
 * system's own create functions because they need extra settings. The getter supplies the value
 * from which the tween is resolved, and the setter receives the computed ones. No state is kept
 * here.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/World.h"

namespace engine {

// Looked up on each call rather than cached, so creating, killing and querying act on whichever
// world is current at that moment. One must be current.
TweenSystem& Tweens::System() {
    return World::Current().System<TweenSystem>();
}

// ---------------------------------------------------------------- moves

Tween Tweens::Move(Transform* t, Vector3 target, float duration) {
    // The lambdas hold the raw pointer, so t must also be passed as owner: the tween then ends
    // with the transform instead of calling into a destroyed one. The other transform tweens rely
    // on the same pairing.
    return To(
        t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, target, duration);
}

Tween Tweens::LocalMove(Transform* t, Vector3 target, float duration) {
    return To(
        t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, target,
        duration);
}

namespace {

// One axis of the world or local position; the other two keep whatever they are meanwhile.
template <int Axis, bool Local>
Tween MoveAxis(Transform* t, float target, float duration) {
    // The float target selects the one-component kind, so a relative or from setting affects this
    // axis alone.
    return Tweens::To(
        t,
        [t] {
            Vector3 p = Local ? t->localPosition() : t->position();
            return p[Axis];
        },
        [t](float v) {
            // Read again at every write, so tweens on different axes can run together: if MoveY
            // has brought y to 3, a MoveX write keeps that 3. Storing the position once at
            // creation would undo the other tween's work.
            Vector3 p = Local ? t->localPosition() : t->position();
            p[Axis] = v;
            if (Local) {
                t->SetLocalPosition(p);
            } else {
                t->SetPosition(p);
            }
        },
        target, duration);
}

}  // namespace

Tween Tweens::MoveX(Transform* t, float target, float duration) {
    return MoveAxis<0, false>(t, target, duration);
}
Tween Tweens::MoveY(Transform* t, float target, float duration) {
    return MoveAxis<1, false>(t, target, duration);
}
Tween Tweens::MoveZ(Transform* t, float target, float duration) {
    return MoveAxis<2, false>(t, target, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float target, float duration) {
    return MoveAxis<0, true>(t, target, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float target, float duration) {
    return MoveAxis<1, true>(t, target, duration);
}
Tween Tweens::LocalMoveZ(Transform* t, float target, float duration) {
    return MoveAxis<2, true>(t, target, duration);
}

// ---------------------------------------------------------------- rotations and scale

Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    // In Fast mode the angles become a quaternion before the tween is created, so whole turns are
    // lost: from no rotation, 270 degrees about one axis runs as 90 the other way. The other modes
    // pass the three numbers on unconverted and so can turn further than half a circle.
    return ToEuler(
        t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, euler, duration,
        mode);
}

Tween Tweens::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return ToEuler(
        t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, euler,
        duration, mode);
}

Tween Tweens::RotateQuaternion(Transform* t, Quaternion target, float duration) {
    // The Quaternion target picks the slerp kind; there is no RotateMode, since a quaternion
    // cannot express extra turns.
    return To(
        t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, target,
        duration);
}

Tween Tweens::LocalRotateQuaternion(Transform* t, Quaternion target, float duration) {
    return To(
        t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
        target, duration);
}

Tween Tweens::Scale(Transform* t, Vector3 target, float duration) {
    return To(
        t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, target,
        duration);
}

Tween Tweens::Scale(Transform* t, float uniformTarget, float duration) {
    // Each axis still starts from its own scale, so (1, 2, 1) scaled to 3 changes its proportions
    // on the way and ends at (3, 3, 3).
    return Scale(t, Vector3{uniformTarget, uniformTarget, uniformTarget}, duration);
}

// ---------------------------------------------------------------- jumps, paths, shakes

Tween Tweens::Jump(Transform* t, Vector3 target, float power, int jumps, float duration) {
    // CreateJump takes packed float accessors, so the lambdas are wrapped by hand here; To does
    // this itself.
    return System().CreateJump(t, tween_detail::Getter<Vector3>([t] { return t->position(); }),
                               tween_detail::Setter<Vector3>([t](Vector3 p) { t->SetPosition(p); }),
                               target, power, jumps, duration);
}

Tween Tweens::LocalJump(Transform* t, Vector3 target, float power, int jumps, float duration) {
    // The target is in the parent's space, matching the local getter and setter.
    return System().CreateJump(
        t, tween_detail::Getter<Vector3>([t] { return t->localPosition(); }),
        tween_detail::Setter<Vector3>([t](Vector3 p) { t->SetLocalPosition(p); }), target, power,
        jumps, duration);
}

Tween Tweens::Path(Transform* t, std::span<const Vector3> points, float duration, PathType type,
                   int resolution) {
    // The points should not include the present position: it is read and put in front when the
    // tween starts, so two points make a path through three.
    return System().CreatePath(t, tween_detail::Getter<Vector3>([t] { return t->position(); }),
                               tween_detail::Setter<Vector3>([t](Vector3 p) { t->SetPosition(p); }),
                               points, duration, type, resolution);
}

Tween Tweens::LocalPath(Transform* t, std::span<const Vector3> points, float duration,
                        PathType type, int resolution) {
    return System().CreatePath(
        t, tween_detail::Getter<Vector3>([t] { return t->localPosition(); }),
        tween_detail::Setter<Vector3>([t](Vector3 p) { t->SetLocalPosition(p); }), points, duration,
        type, resolution);
}

Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    // The swings are added to the position read at the start and written as absolute positions, so
    // other movement of the transform is overwritten while the shake runs. Snapping is a general
    // tween setting and is therefore applied to the returned tween.
    return System()
        .CreateShake(t, tween_detail::Getter<Vector3>([t] { return t->position(); }),
                     tween_detail::Setter<Vector3>([t](Vector3 p) { t->SetPosition(p); }), duration,
                     strength, vibrato, randomness, fadeOut)
        .SetSnapping(snapping);
}

// ---------------------------------------------------------------- control

int Tweens::Kill(int id, bool complete) {
    return System().Kill(id, complete);
}
int Tweens::Kill(std::string_view id, bool complete) {
    return System().Kill(id, complete);
}
int Tweens::KillTarget(const Object* target, bool complete) {
    return System().KillTarget(target, complete);
}
int Tweens::KillAll(bool complete) {
    // Reaches only the current world's tweens; those of another world carry on.
    return System().KillAll(complete);
}
bool Tweens::IsTweening(int id) {
    return System().IsTweening(id);
}
bool Tweens::IsTweening(std::string_view id) {
    return System().IsTweening(id);
}
bool Tweens::IsTweeningTarget(const Object* target) {
    return System().IsTweeningTarget(target);
}

void Tweens::SetDefaultEase(Ease ease, float overshootOrAmplitude, float period) {
    // The default lives in the current world's system, so another world's system keeps its own.
    System().SetDefaultEase(ease, overshootOrAmplitude, period);
}

Ease Tweens::defaultEase() {
    return System().defaultEase();
}

}  // namespace engine
