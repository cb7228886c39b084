#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenSystem;
struct TweenRecord;

// What a loop does when it ends: start over, play backwards, or carry on from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Which clock moves a tween: the frame's scaled time, the physics step, or the frame's
// unscaled time (runs while the game is paused).
enum class TweenUpdate { Frame, Fixed, Unscaled };

// How a rotation tween turns: Fast takes the shortest way to the target; FastBeyond360 turns
// through every degree between the start and target Euler angles (720 = two full turns);
// LocalAxisAdd / WorldAxisAdd turn by the given Euler angles (as one turn about their
// direction) about the object's own axes, or about the axes of the space the rotation lives in
// (the world for Rotate, the parent for LocalRotate), on top of the rotation at the start.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd, WorldAxisAdd };

// Paths run straight between their points or along a smooth Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

// A handle to one running tween. Copy it freely and keep it by value; once the tween has
// ended (completed, killed, or its target destroyed) every call on the handle does nothing
// and IsActive() reads false, even if the tween's storage is reused by a later tween. A
// handle must not outlive the world that made the tween.
//
// Settings (ease, delay, loops, relative, from, update) take effect when the tween starts,
// so set them in the same statement that creates it:
//   Tweens::LocalMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).SetId(7);
//
// Callbacks run on the main thread from the tween's own update:
//   OnUpdate after every change of the value; OnStepComplete at the end of every loop
//   (the last one included); OnComplete once when the last loop ends or when the tween is
//   killed with completion; OnKill once whenever the tween ends, for any reason, after
//   OnComplete. A callback of up to Action::kInlineBytes (a lambda holding a Ref and a few
//   values) is stored without heap allocation.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    // Back curves: overshoot. Elastic curves: amplitude (and wave period, 0 = usual).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // Seconds of the tween's own clock before it starts; start values are read at the start.
    Tween& SetDelay(float seconds);
    // `loops` plays in all (0 or 1 = once); -1 loops without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The target value is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // Plays from the target value (an offset when relative) back to the current value. The
    // object takes the target value at the next tween update, even during the delay.
    Tween& SetFrom();
    // Plays from the given value to the target value; the object takes it at once as above.
    // Rotation tweens take Euler angles (Vector3) or a Quaternion.
    Tween& SetFrom(float value);
    Tween& SetFrom(Vector2 value);
    Tween& SetFrom(Vector3 value);
    Tween& SetFrom(Quaternion value);
    Tween& SetFrom(Color value);
    // Ids are integers or texts, kept apart: id 5 and id "5" are different ids.
    Tween& SetId(int id);
    Tween& SetId(std::string_view id);
    // `ignoreTimeScale` with Fixed: advances by real time, stepping with the physics step
    // (which itself only runs while the time scale is above 0).
    Tween& SetUpdate(TweenUpdate update, bool ignoreTimeScale = false);
    // Rounds every component of vector values to whole numbers.
    Tween& SetSnapping(bool snapping = true);

    Tween& OnComplete(Action action);
    Tween& OnStepComplete(Action action);
    Tween& OnUpdate(Action action);
    Tween& OnKill(Action action);

    // Ends the tween. With `complete` it first jumps to its final value (the end of its last
    // loop, or of the current loop when it loops without end) and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    int completedLoops() const;
    float duration() const;

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    TweenRecord* record() const;

    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
