/*
 * Runs a state machine whose states are animation clips. Each Update either takes the first
 * transition that applies or moves the current clip's time on, then writes the sampled tracks to
 * the transforms. Enter finds each track's transform and keeps its value at that moment, and Apply
 * blends from there, so a change of state needs Enter before Apply. Parameters of every type are
 * stored as floats, which the transitions' conditions test.
 */
#include "engine/core/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Animator::AddState(const std::string& name, AnimationClip clip) {
    // Adding a state under a name already in use replaces its clip and leaves the first state as
    // it was.
    if (states_.empty())
        firstState_ = name;
    states_[name] = std::move(clip);
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
}

void Animator::AddParameter(const std::string& name, AnimatorParameterType type, float value) {
    parameters_[name] = Parameter{type, value};
}

// The setters come through here, so a parameter of another type is reported like a missing one and
// stays unchanged. The const overload ignores the type and logs nothing.
Animator::Parameter* Animator::FindParameter(const std::string& name, AnimatorParameterType type) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || it->second.type != type) {
        Debug::LogWarning("Animator on " + gameObject()->name() + ": parameter '" + name +
                          "' does not exist");
        return nullptr;
    }
    return &it->second;
}

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Float))
        p->value = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Int))
        p->value = static_cast<float>(value);
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool))
        p->value = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger))
        p->value = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger))
        p->value = 0.0f;
}
float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = FindParameter(name);
    return p != nullptr ? p->value : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    // Rounds, so a float parameter of 2.6 reads as 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(const std::string& name) const {
    return GetFloat(name) != 0.0f;
}

// Starts without a blend, even if the state is already playing, and writes the pose at once. A
// normalized time of 0.5 in a 2-second clip begins at 1 second.
void Animator::Play(const std::string& state, float normalizedTime) {
    auto it = states_.find(state);
    if (it == states_.end()) {
        Debug::LogWarning("Animator on " + gameObject()->name() + ": no state '" + state + "'");
        return;
    }
    Enter(state, normalizedTime * it->second.length, 0.0f);
    Apply();
}

// Not wrapped for loops: 5 seconds into a 2-second loop gives 2.5.
float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end() || it->second.length <= 0.0f)
        return 0.0f;
    return time_ / it->second.length;
}

// A state chosen through Play before Start is kept.
void Animator::Start() {
    if (current_.empty() && !firstState_.empty())
        Play(firstState_);
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const Parameter* p = FindParameter(condition.parameter);
    if (p == nullptr)
        return false;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return p->value != 0.0f;
        case AnimatorConditionMode::IfNot:
            return p->value == 0.0f;
        case AnimatorConditionMode::Greater:
            return p->value > condition.threshold;
        case AnimatorConditionMode::Less:
            return p->value < condition.threshold;
        case AnimatorConditionMode::Equals:
            return std::lround(p->value) == std::lround(condition.threshold);
        case AnimatorConditionMode::NotEquals:
            return std::lround(p->value) != std::lround(condition.threshold);
    }
    return false;
}

bool Animator::Applies(const AnimatorTransition& transition) const {
    // An empty `from` means any state except the one the transition leads to, which would
    // otherwise be entered again and again.
    if (transition.from.empty() ? transition.to == current_ : transition.from != current_)
        return false;
    // A negative exit time means no waiting. As loops don't wrap the normalized time, an exit time
    // of 0.75 is still met at 1.2, early in the second pass.
    if (transition.exitTime >= 0.0f && normalizedTime() < transition.exitTime)
        return false;
    // With no conditions this is true, so the state and exit time alone decide.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const AnimatorCondition& c) { return Holds(c); });
}

void Animator::Enter(const std::string& state, float time, float blendSeconds) {
    current_ = state;
    time_ = time;
    blend_ = 0.0f;
    blendLength_ = blendSeconds;
    targets_.clear();
    // Keeps one target per track in the same order, since Apply pairs them by index; a path that
    // finds nothing holds its place with a null target.
    for (const AnimationTrack& track : states_[state].tracks) {
        Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
        Vector3 from = t != nullptr ? AnimationTrack::Read(*t, track.property) : Vector3::zero();
        targets_.push_back(Target{Ref<Transform>(t), from});
    }
    // By now the state is set up, but its pose is not written until the caller runs Apply.
    if (onStateEntered)
        onStateEntered(state);
}

void Animator::Update() {
    if (current_.empty())
        return;
    // Transitions are tried in the order they were added, and this loop takes at most one per
    // Update.
    for (const AnimatorTransition& transition : transitions_) {
        if (!Applies(transition) || !HasState(transition.to))
            continue;
        // Only triggers named by the transition taken are used up; others stay set for later
        // frames.
        for (const AnimatorCondition& c : transition.conditions) {
            auto it = parameters_.find(c.parameter);
            if (it != parameters_.end() && it->second.type == AnimatorParameterType::Trigger)
                it->second.value = 0.0f;
        }
        Enter(transition.to, 0.0f, transition.duration);
        Apply();
        return;
    }
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                              : Time::deltaTime();
    time_ += dt * speed;
    // The blend leaves out `speed`, so its duration is the same for slow and fast clips.
    blend_ += dt;
    const AnimationClip& clip = states_[current_];
    if (!clip.loop)
        time_ = std::min(time_, clip.length);
    Apply();
}

void Animator::Apply() {
    const AnimationClip& clip = states_[current_];
    float clipTime = time_;
    // 5 seconds into a 2-second loop samples the clip at 1 second.
    if (clip.loop && clip.length > 0.0f)
        clipTime = std::fmod(time_, clip.length);
    // 0.1 seconds into a 0.4-second blend gives a weight of 0.25; without a blend length the clip
    // has full weight at once.
    float weight = blendLength_ > 0.0f ? std::min(1.0f, blend_ / blendLength_) : 1.0f;
    for (std::size_t i = 0; i < clip.tracks.size() && i < targets_.size(); ++i) {
        Transform* t = targets_[i].transform.get();
        if (t == nullptr)
            continue;
        AnimatedProperty property = clip.tracks[i].property;
        Vector3 value = clip.tracks[i].Sample(clipTime);
        if (weight >= 1.0f) {
            AnimationTrack::Write(*t, property, value);
        } else if (property == AnimatedProperty::LocalEulerAngles) {
            // Blend turns the short way, whatever the two sets of angles look like.
            t->SetLocalRotation(Quaternion::Slerp(Quaternion::Euler(targets_[i].blendFrom),
                                                  Quaternion::Euler(value), weight));
        } else {
            AnimationTrack::Write(*t, property,
                                  Vector3::LerpUnclamped(targets_[i].blendFrom, value, weight));
        }
    }
}

}  // namespace engine
