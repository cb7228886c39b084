#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// How a transition's condition compares its parameter with the threshold. If / IfNot test a
// bool or a trigger; Greater and Less a float or int; Equals and NotEquals an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// A way from one state (or, with an empty `from`, from any other state) to `to`, taken when
// every condition holds and, with an exit time, once the state has played that fraction of its
// clip. The new state blends in over `duration` seconds.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1.0f;  // normalized time; below 0: none
    float duration = 0.15f;
};

// Game time (scaled) or unscaled time, for animations that run while the game is paused.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays named states, each a clip, and switches between them by its parameters. The first
// state added is where it starts. Transitions are checked every frame in the order added; the
// first that applies is taken (a trigger it tested is used up). Setting a parameter the
// animator does not have logs a warning and changes nothing.
class Animator : public Behaviour {
public:
    void AddState(const std::string& name, AnimationClip clip);
    void AddTransition(AnimatorTransition transition);
    void AddParameter(const std::string& name, AnimatorParameterType type, float value = 0.0f);

    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return parameters_.count(name) > 0; }

    // Switches to a state at once (no blend), from `normalizedTime` of its clip.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    bool HasState(const std::string& state) const { return states_.count(state) > 0; }
    const std::string& currentState() const { return current_; }
    // Played fraction of the current clip: 0..1 once, growing past 1 for a looping clip.
    float normalizedTime() const;
    // Runs with the state's name whenever a state is entered.
    std::function<void(const std::string&)> onStateEntered;

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void Start() override;
    void Update() override;

private:
    struct Parameter {
        AnimatorParameterType type;
        float value;
    };
    struct Target {
        Ref<Transform> transform;
        Vector3 blendFrom;
    };

    Parameter* FindParameter(const std::string& name, AnimatorParameterType type);
    const Parameter* FindParameter(const std::string& name) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool Applies(const AnimatorTransition& transition) const;
    void Enter(const std::string& state, float time, float blendSeconds);
    void Apply();

    std::map<std::string, AnimationClip> states_;
    std::string firstState_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, Parameter> parameters_;

    std::string current_;
    float time_ = 0.0f;
    float blend_ = 0.0f;
    float blendLength_ = 0.0f;
    std::vector<Target> targets_;  // one per track of the current clip
};

}  // namespace engine
