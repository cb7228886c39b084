/*
 * Plays a queue of steps, one at a time, that feed pointer and key input through InputFeed. Each
 * Input phase calls the front step with its frame count and elapsed time, and the returned status
 * says whether it stays, ends the frame or lets the next step run at once. Steps share the last
 * fed position, from which glides start and at which releases happen. Targets are functions asked
 * while a step runs, so a world point is projected then, not when it was queued.
 */
#include "engine/input/SimulatedInput.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Simulated input is a single finger; events fed from elsewhere with this id would act on the same
// touch.
constexpr int kPointer = 0;
// Steps that feed nothing may follow each other within a frame, up to this many.
constexpr int kMaxImmediateSteps = 10000;

SimulatedInputSystem& Sim() {
    return SimulatedInputSystem::Get();
}

void FeedPress(Vector2 p) {
    Sim().position = p;
    Sim().pressed = true;
    InputFeed::PointerDown(kPointer, p);
}

void FeedMove(Vector2 p) {
    Sim().position = p;
    InputFeed::PointerMove(kPointer, p);
}

void FeedRelease() {
    Sim().pressed = false;
    InputFeed::PointerUp(kPointer, Sim().position);
}

// A camera given but gone by the time the step runs gives way to the main camera.
Vector2 Aim(Vector3 world, const Ref<const Camera>& camera) {
    const Camera* cam = camera ? camera.get() : Camera::main();
    // With no camera at all the pointer stays where it is.
    if (cam == nullptr)
        return Sim().position;
    return Vector2(cam->WorldToScreenPoint(world));
}

// A glide from wherever the pointer is when it starts; `progress` says how far along it is.
SimulatedStep Glide(std::function<Vector2()> target,
                    std::function<float(int frame, float elapsed)> progress) {
    // The start point is shared because OnPhase runs a fresh copy of the step each frame; a value
    // stored in the copy itself would be lost before the next call.
    auto from = std::make_shared<Vector2>();
    return [from, target = std::move(target), progress = std::move(progress)](int frame,
                                                                              float elapsed) {
        if (frame == 0)
            *from = Sim().position;
        float f = Mathf::Clamp01(progress(frame, elapsed));
        // The target is asked again each frame, so a glide to a moving world point follows it.
        FeedMove(Vector2::LerpUnclamped(*from, target(), f));
        return f >= 1.0f ? StepStatus::Done : StepStatus::Running;
    };
}

}  // namespace

SimulatedInputSystem& SimulatedInputSystem::Get() {
    // The input system must be there before the first step feeds it: a module made during a
    // phase only joins once the phase is over, which would hold the first input back a frame.
    InputSystem::Get();
    return World::Current().System<SimulatedInputSystem>();
}

// Drops the queue but feeds nothing: position and pressed keep their values, and a pointer that is
// down stays down.
void SimulatedInputSystem::Clear() {
    steps_.clear();
    scriptsRunning = 0;
    frame_ = 0;
    elapsed_ = 0.0f;
}

void SimulatedInputSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input || steps_.empty())
        return;
    // The first call of a step sees zero elapsed time. At 0.1 s a frame its third call gets 0.2.
    if (frame_ > 0)
        elapsed_ += Time::unscaledDeltaTime();
    // The limit stops a step that keeps queueing immediate steps from hanging the frame; what is
    // left goes on in the next one.
    for (int guard = 0; guard < kMaxImmediateSteps && !steps_.empty(); ++guard) {
        // The step may queue more steps; keep it alive while it runs.
        SimulatedStep step = steps_.front();
        StepStatus status = step(frame_, elapsed_);
        if (status == StepStatus::Running) {
            ++frame_;
            return;
        }
        steps_.pop_front();
        frame_ = 0;
        elapsed_ = 0.0f;
        // Done gives the fed input a frame of its own; DoneRunNext goes round the loop to the next
        // step.
        if (status == StepStatus::Done)
            return;
    }
}

// ---------------------------------------------------------------- steps

namespace simulated {

// Presses in the first frame and lifts in the second. The target is asked once, so the lift is at
// the pressed point even if the target has moved.
SimulatedStep Tap(std::function<Vector2()> where) {
    return [where = std::move(where)](int frame, float) {
        if (frame == 0) {
            FeedPress(where());
            return StepStatus::Running;
        }
        FeedRelease();
        return StepStatus::Done;
    };
}

SimulatedStep Press(std::function<Vector2()> where) {
    return [where = std::move(where)](int, float) {
        FeedPress(where());
        return StepStatus::Done;
    };
}

// Moves from its first frame on: 4 frames give 0.25, 0.5, 0.75 and 1. A count below 1 is taken as
// 1, which jumps there at once.
SimulatedStep MoveFrames(std::function<Vector2()> where, int frames) {
    int n = frames < 1 ? 1 : frames;
    return Glide(std::move(where), [n](int frame, float) {
        return static_cast<float>(frame + 1) / static_cast<float>(n);
    });
}

// The first call feeds the start point, as no time has passed: 0.5 s at 0.25 s a frame gives 0,
// 0.5 and 1. Zero or negative seconds arrive at once.
SimulatedStep MoveSeconds(std::function<Vector2()> where, float seconds) {
    return Glide(std::move(where), [seconds](int, float elapsed) {
        return seconds > 0.0f ? elapsed / seconds : 1.0f;
    });
}

SimulatedStep Release() {
    return [](int, float) {
        FeedRelease();
        return StepStatus::Done;
    };
}

SimulatedStep Key(std::string name) {
    return [name = std::move(name)](int frame, float) {
        if (frame == 0) {
            InputFeed::KeyDown(name);
            return StepStatus::Running;
        }
        InputFeed::KeyUp(name);
        return StepStatus::Done;
    };
}

// For 3 frames the calls with frame 0 and 1 keep running and frame 2 ends it, so the next step
// starts in the fourth frame. Zero or less takes no frame.
SimulatedStep WaitFrames(int frames) {
    return [frames](int frame, float) {
        if (frames <= 0)
            return StepStatus::DoneRunNext;
        return frame + 1 >= frames ? StepStatus::Done : StepStatus::Running;
    };
}

SimulatedStep WaitSeconds(float seconds) {
    return [seconds](int, float elapsed) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise cost
        // one more frame. The next step runs in the same frame in which the time is reached.
        return elapsed + 1e-6f >= seconds ? StepStatus::DoneRunNext : StepStatus::Running;
    };
}

}  // namespace simulated

// ---------------------------------------------------------------- SimulatedInput

namespace {
std::function<Vector2()> At(Vector2 screen) {
    return [screen] { return screen; };
}
// The camera is held by Ref, so one destroyed before the step runs is noticed by Aim.
std::function<Vector2()> AtWorld(Vector3 world, const Camera* camera) {
    return [world, camera = Ref<const Camera>(camera)] { return Aim(world, camera); };
}
}  // namespace

void SimulatedInput::Enqueue(SimulatedStep step) {
    Sim().Enqueue(std::move(step));
}
void SimulatedInput::Tap(Vector2 screen) {
    Enqueue(simulated::Tap(At(screen)));
}
void SimulatedInput::Press(Vector2 screen) {
    Enqueue(simulated::Press(At(screen)));
}
void SimulatedInput::Move(Vector2 screen, int frames) {
    Enqueue(simulated::MoveFrames(At(screen), frames));
}
void SimulatedInput::MoveOverSeconds(Vector2 screen, float seconds) {
    Enqueue(simulated::MoveSeconds(At(screen), seconds));
}
void SimulatedInput::Release() {
    Enqueue(simulated::Release());
}
void SimulatedInput::Key(std::string name) {
    Enqueue(simulated::Key(std::move(name)));
}
void SimulatedInput::Wait(int frames) {
    Enqueue(simulated::WaitFrames(frames));
}
void SimulatedInput::WaitSeconds(float seconds) {
    Enqueue(simulated::WaitSeconds(seconds));
}

// Projects at once, unlike the queued steps, but with the same fallbacks: the main camera, then
// the current pointer position.
Vector2 SimulatedInput::ScreenPointOf(Vector3 world, const Camera* camera) {
    return Aim(world, Ref<const Camera>(camera));
}
void SimulatedInput::TapAt(Vector3 world, const Camera* camera) {
    Enqueue(simulated::Tap(AtWorld(world, camera)));
}
void SimulatedInput::PressAt(Vector3 world, const Camera* camera) {
    Enqueue(simulated::Press(AtWorld(world, camera)));
}
void SimulatedInput::MoveTo(Vector3 world, int frames, const Camera* camera) {
    Enqueue(simulated::MoveFrames(AtWorld(world, camera), frames));
}

bool SimulatedInput::Busy() {
    return Sim().busy();
}
void SimulatedInput::Clear() {
    Sim().Clear();
}
Vector2 SimulatedInput::position() {
    return Sim().position;
}
// Tells what the steps have fed so far, which the input system may not have applied yet.
bool SimulatedInput::pressed() {
    return Sim().pressed;
}

}  // namespace engine
