#pragma once

namespace engine {

// Points in the frame where engine modules (input, tweens, physics, drawing) do their work.
// In frame order: Input, then per fixed step FixedStep; then Pointer, Update (after every
// behaviour's Update and the routines), Late (after LateUpdate), Draw, EndOfFrame.
enum class FramePhase { Input, FixedStep, Pointer, Update, Late, Draw, EndOfFrame };

// A module that lives as long as its world and runs at some phases of every frame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhase(FramePhase /*phase*/) {}
    // Lower runs first within a phase (for example physics-step tweens before triggers).
    virtual int Order() const { return 0; }
    // Called before the scene's objects are torn down on a reload.
    virtual void OnSceneUnload() {}
};

}  // namespace engine
