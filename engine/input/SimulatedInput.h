#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Camera;

// What a step of simulated input did this frame.
enum class StepStatus {
    Running,      // call it again next frame
    Done,         // finished; the next step starts next frame
    DoneRunNext,  // finished without feeding anything this frame; the next step starts now
};

// One queued piece of simulated input, called once per frame at the start of the frame (before
// the fed events are applied) until it is done. `frame` counts its calls from 0; `elapsed` is the
// unscaled time since its first call.
using SimulatedStep = std::function<StepStatus(int frame, float elapsed)>;

// Ready-made steps; `where` is asked for the screen point when the step runs.
namespace simulated {
SimulatedStep Tap(std::function<Vector2()> where);
SimulatedStep Press(std::function<Vector2()> where);
SimulatedStep MoveFrames(std::function<Vector2()> where, int frames);
SimulatedStep MoveSeconds(std::function<Vector2()> where, float seconds);
SimulatedStep Release();
SimulatedStep Key(std::string name);
SimulatedStep WaitFrames(int frames);
SimulatedStep WaitSeconds(float seconds);
}  // namespace simulated

// Input as a player would give it, for tests and scripts: steps run one after another in the
// order queued, starting with the next frame, through the same feed as the window. Screen points
// are pixels with the origin at the bottom-left; the simulated finger is pointer 0.
//
//   SimulatedInput::Press(a);         // down in the next frame
//   SimulatedInput::Move(b, 10);      // glides to b over the 10 frames after that
//   SimulatedInput::Release();        // lifts at b in the frame after that
//   world.Advance(0.5f);
struct SimulatedInput {
    static void Tap(Vector2 screen);  // down one frame, up the next
    static void Press(Vector2 screen);
    // From where the simulated pointer is to `screen`, one move per frame (at least one frame).
    static void Move(Vector2 screen, int frames = 1);
    // The same over `seconds` of unscaled time (one frame when seconds <= 0).
    static void MoveOverSeconds(Vector2 screen, float seconds);
    static void Release();
    static void Key(std::string name);  // down one frame, up the next
    static void Wait(int frames);
    static void WaitSeconds(float seconds);
    static void Enqueue(SimulatedStep step);

    // Aiming at the world through a camera (the main camera when none is given); the screen
    // point is taken when the step runs, so a camera that moves meanwhile is followed.
    static Vector2 ScreenPointOf(Vector3 world, const Camera* camera = nullptr);
    static void TapAt(Vector3 world, const Camera* camera = nullptr);
    static void PressAt(Vector3 world, const Camera* camera = nullptr);
    static void MoveTo(Vector3 world, int frames = 1, const Camera* camera = nullptr);

    // Steps queued or running.
    static bool Busy();
    static void Clear();
    // Where the simulated pointer is and whether it is pressed (as of the last step run).
    static Vector2 position();
    static bool pressed();
};

// The queue behind SimulatedInput; runs in the input phase ahead of the input system.
class SimulatedInputSystem : public WorldSystem {
public:
    static SimulatedInputSystem& Get();

    void OnPhase(FramePhase phase) override;
    SystemOrder Order() const override { return SystemOrder::ScriptedInput; }

    void Enqueue(SimulatedStep step) { steps_.push_back(std::move(step)); }
    bool busy() const { return !steps_.empty(); }
    void Clear();

    Vector2 position;
    bool pressed = false;
    int scriptsRunning = 0;

private:
    std::deque<SimulatedStep> steps_;
    int frame_ = 0;
    float elapsed_ = 0.0f;
};

}  // namespace engine
