#pragma once

namespace engine {

class Behaviour;

// Points in the frame where engine modules (input, tweens, physics, drawing) do their work.
// In frame order: Input, then per fixed step FixedStep; then Pointer, Update (after every
// behaviour's Update), Late (after LateUpdate), Draw, EndOfFrame.
enum class FramePhase { Input, FixedStep, Pointer, Update, Late, Draw, EndOfFrame };

// Where each module runs within a phase, in frame order. Every engine module has its own place,
// so the order never depends on which module happened to be made first; modules a game adds
// share GameModules and run in the order they were made.
enum class SystemOrder {
    ScriptedInput,  // Input: feeds due script steps to the input queue
    Input,          // Input: applies queued events; Pointer: collider hooks, finger events
    UIPointer,      // Pointer: presses, clicks and drags on the UI, after the collider hooks
    Routines,       // Update: waiting routines and delayed calls, right after Update
    Tweens,   // FixedStep: physics-step tweens, before the trigger checks; Update: frame tweens
    Physics,  // FixedStep: trigger checks
    Render,   // Draw: lets drawn components prepare the frame
    Canvas,   // UI layout and drawing (no phase work of its own)
    Saves,    // EndOfFrame: hands the files changed in the frame to the background writer
    GameModules,
};

// A module that lives as long as its world and runs at some phases of every frame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhase(FramePhase /*phase*/) {}
    virtual SystemOrder Order() const { return SystemOrder::GameModules; }
    // Called before the scene's objects are torn down on a reload.
    virtual void OnSceneUnload() {}
    // The program went to the background (window hidden or minimised, focus lost, page hidden):
    // it may not run again, so what is pending is written now.
    virtual void OnApplicationPause() {}
    // The behaviour's object was deactivated, or the behaviour is being destroyed: whatever it
    // runs in this module stops.
    virtual void OnBehaviourHalted(Behaviour& /*behaviour*/) {}
};

}  // namespace engine
