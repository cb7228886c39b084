#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace tween_detail {

inline void Store(float v, float* o) {
    o[0] = v;
}
inline void Store(Vector2 v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
}
inline void Store(Vector3 v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
    o[2] = v.z;
}
inline void Store(Quaternion q, float* o) {
    o[0] = q.x;
    o[1] = q.y;
    o[2] = q.z;
    o[3] = q.w;
}
inline void Store(Color c, float* o) {
    o[0] = c.r;
    o[1] = c.g;
    o[2] = c.b;
    o[3] = c.a;
}
inline void Load(const float* i, float& v) {
    v = i[0];
}
inline void Load(const float* i, Vector2& v) {
    v = {i[0], i[1]};
}
inline void Load(const float* i, Vector3& v) {
    v = {i[0], i[1], i[2]};
}
inline void Load(const float* i, Quaternion& q) {
    q = {i[0], i[1], i[2], i[3]};
}
inline void Load(const float* i, Color& c) {
    c = {i[0], i[1], i[2], i[3]};
}

// Wraps a typed getter / setter; stays within the small-function buffer for small lambdas.
template <class T, class G>
TweenGetter Getter(G getter) {
    return [getter = std::move(getter)](float* out) { Store(static_cast<T>(getter()), out); };
}
template <class T, class S>
TweenSetter Setter(S setter) {
    return [setter = std::move(setter)](const float* in) {
        T value;
        Load(in, value);
        setter(value);
    };
}

template <class T>
const Object* OwnerOf(T* target, const Object* given) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return given != nullptr ? given : static_cast<const Object*>(target);
    } else {
        return given;
    }
}

}  // namespace tween_detail

// Starting, finding and ending tweens in the current world.
//
// Every tween is bound to an owner object (for shortcuts, the object passed first). When the
// owner is destroyed the tween ends quietly: no more values, no OnComplete, but OnKill still
// runs, so a kill callback must not touch the destroyed object (capture a Ref<> to check).
// Tweens start with the default ease (OutQuad unless changed), no delay, one loop, and the
// frame clock; see Tween for the settings.
struct Tweens {
    static TweenSystem& System();

    // ---------------------------------------------------------------- any value
    // `getter` returns the value (float, Vector2, Vector3, Quaternion or Color, as `target`);
    // `setter` takes it. A null owner ties the tween to the world alone.
    template <class G, class S>
    static Tween To(const Object* owner, G getter, S setter, float target, float duration) {
        return Make<float>(owner, TweenValueKind::Float, getter, setter, target, duration);
    }
    template <class G, class S>
    static Tween To(const Object* owner, G getter, S setter, Vector2 target, float duration) {
        return Make<Vector2>(owner, TweenValueKind::Vector2, getter, setter, target, duration);
    }
    template <class G, class S>
    static Tween To(const Object* owner, G getter, S setter, Vector3 target, float duration) {
        return Make<Vector3>(owner, TweenValueKind::Vector3, getter, setter, target, duration);
    }
    // Rotations by the shortest way.
    template <class G, class S>
    static Tween To(const Object* owner, G getter, S setter, Quaternion target, float duration) {
        return Make<Quaternion>(owner, TweenValueKind::Quaternion, getter, setter, target,
                                duration);
    }
    template <class G, class S>
    static Tween To(const Object* owner, G getter, S setter, Color target, float duration) {
        return Make<Color>(owner, TweenValueKind::Color, getter, setter, target, duration);
    }
    // A rotation (Quaternion getter and setter) to Euler angles, turning as `mode` says.
    template <class G, class S>
    static Tween ToEuler(const Object* owner, G getter, S setter, Vector3 eulerTarget,
                         float duration, RotateMode mode = RotateMode::Fast) {
        float target[4] = {eulerTarget.x, eulerTarget.y, eulerTarget.z, 0.0f};
        TweenValueKind kind = TweenValueKind::EulerFull;
        if (mode == RotateMode::Fast) {
            kind = TweenValueKind::Quaternion;
            tween_detail::Store(Quaternion::Euler(eulerTarget), target);
        } else if (mode == RotateMode::LocalAxisAdd) {
            kind = TweenValueKind::AxisLocal;
        } else if (mode == RotateMode::WorldAxisAdd) {
            kind = TweenValueKind::AxisWorld;
        }
        return System().Create(owner, kind, tween_detail::Getter<Quaternion>(std::move(getter)),
                               tween_detail::Setter<Quaternion>(std::move(setter)), target,
                               duration);
    }

    // ---------------------------------------------------------------- timers
    // Runs `action` after `seconds` on the tween's clock (every loop, with SetLoops), unless
    // the owner is destroyed or the tween is killed first.
    template <class F>
    static Tween DelayedCall(const Object* owner, float seconds, F action) {
        return System()
            .Create(owner, TweenValueKind::None, nullptr, nullptr, nullptr, seconds)
            .OnStepComplete(std::move(action));
    }

    // ---------------------------------------------------------------- transforms
    static Tween Move(Transform* t, Vector3 target, float duration);
    static Tween MoveX(Transform* t, float target, float duration);
    static Tween MoveY(Transform* t, float target, float duration);
    static Tween MoveZ(Transform* t, float target, float duration);
    static Tween LocalMove(Transform* t, Vector3 target, float duration);
    static Tween LocalMoveX(Transform* t, float target, float duration);
    static Tween LocalMoveY(Transform* t, float target, float duration);
    static Tween LocalMoveZ(Transform* t, float target, float duration);
    // Euler angles in degrees; see RotateMode.
    static Tween Rotate(Transform* t, Vector3 euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 euler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform* t, Quaternion target, float duration);
    static Tween LocalRotateQuaternion(Transform* t, Quaternion target, float duration);
    // Local scale.
    static Tween Scale(Transform* t, Vector3 target, float duration);
    static Tween Scale(Transform* t, float uniformTarget, float duration);
    // `jumps` hops of height `power` (world units above the straight line) on the way.
    static Tween Jump(Transform* t, Vector3 target, float power, int jumps, float duration);
    static Tween LocalJump(Transform* t, Vector3 target, float power, int jumps, float duration);
    // From the position at the start through every point in turn; moves at an even speed.
    // `resolution`: samples per segment used to measure a curved path.
    static Tween Path(Transform* t, std::span<const Vector3> points, float duration,
                      PathType type = PathType::CatmullRom, int resolution = 10);
    static Tween Path(Transform* t, std::initializer_list<Vector3> points, float duration,
                      PathType type = PathType::CatmullRom, int resolution = 10) {
        return Path(t, std::span<const Vector3>(points.begin(), points.size()), duration, type,
                    resolution);
    }
    static Tween LocalPath(Transform* t, std::span<const Vector3> points, float duration,
                           PathType type = PathType::CatmullRom, int resolution = 10);
    static Tween LocalPath(Transform* t, std::initializer_list<Vector3> points, float duration,
                           PathType type = PathType::CatmullRom, int resolution = 10) {
        return LocalPath(t, std::span<const Vector3>(points.begin(), points.size()), duration, type,
                         resolution);
    }
    // Shakes the world position around where it was and brings it back. `strength` per world
    // axis; `vibrato` swings a second; `randomness` in degrees (0..180) off the strength's
    // axis; `snapping` rounds to whole units; `fadeOut` makes each swing smaller.
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);

    // ---------------------------------------------------------------- colours and fills
    // For any engine object type T with these members (sprites, images, texts, ...):
    //   ColorTo, Fade:  Color color() const;          void SetColor(Color);
    //   FillAmount:     float fillAmount() const;     void SetFillAmount(float);
    template <class T>
    static Tween ColorTo(T* target, Color color, float duration) {
        return To(
            tween_detail::OwnerOf(target, nullptr), [target] { return target->color(); },
            [target](Color c) { target->SetColor(c); }, color, duration);
    }
    // Alpha only; red, green and blue keep whatever they are meanwhile.
    template <class T>
    static Tween Fade(T* target, float alpha, float duration) {
        return To(
            tween_detail::OwnerOf(target, nullptr), [target] { return target->color().a; },
            [target](float a) {
                Color c = target->color();
                c.a = a;
                target->SetColor(c);
            },
            alpha, duration);
    }
    template <class T>
    static Tween FillAmount(T* target, float amount, float duration) {
        return To(
            tween_detail::OwnerOf(target, nullptr), [target] { return target->fillAmount(); },
            [target](float v) { target->SetFillAmount(v); }, amount, duration);
    }
    // A named colour property (materials): T has
    //   Color GetColor(const std::string& name) const;   void SetColor(const std::string& name,
    //   Color);
    // `owner` ends the tween when destroyed; an engine-object target is its own owner by default.
    // The name is copied, so these two may allocate.
    template <class T>
    static Tween PropertyColor(T* target, std::string property, Color color, float duration,
                               const Object* owner = nullptr) {
        return To(
            tween_detail::OwnerOf(target, owner),
            [target, property] { return target->GetColor(property); },
            [target, property](Color c) { target->SetColor(property, c); }, color, duration);
    }
    template <class T>
    static Tween PropertyFade(T* target, std::string property, float alpha, float duration,
                              const Object* owner = nullptr) {
        return To(
            tween_detail::OwnerOf(target, owner),
            [target, property] { return target->GetColor(property).a; },
            [target, property](float a) {
                Color c = target->GetColor(property);
                c.a = a;
                target->SetColor(property, c);
            },
            alpha, duration);
    }

    // ---------------------------------------------------------------- control
    // Each returns how many tweens it ended. With `complete`, each jumps to its final value and
    // runs OnComplete before OnKill; without, only OnKill runs.
    static int Kill(int id, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    // Tweens whose owner (the object a shortcut was given) is `target`.
    static int KillTarget(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(int id);
    static bool IsTweening(std::string_view id);
    static bool IsTweeningTarget(const Object* target);

    // The ease of tweens made from now on (OutQuad at first).
    static void SetDefaultEase(Ease ease, float overshootOrAmplitude = Easing::kDefaultOvershoot,
                               float period = 0.0f);
    static Ease defaultEase();

private:
    template <class T, class G, class S>
    static Tween Make(const Object* owner, TweenValueKind kind, G& getter, S& setter, T target,
                      float duration) {
        float packed[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        tween_detail::Store(target, packed);
        return System().Create(owner, kind, tween_detail::Getter<T>(std::move(getter)),
                               tween_detail::Setter<T>(std::move(setter)), packed, duration);
    }
};

}  // namespace engine
