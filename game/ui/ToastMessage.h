#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace tessel {

// The short message that rises from the bottom of the screen when the game refuses something
// ("Not enough money"). Any component shows one with
//   ActionManager::ShowToastMessage.Raise("Not enough money");
// A new message replaces the one showing and starts again from the bottom. The toast rises and
// hides on real time, so it also runs while the game is paused.
class ToastMessage : public engine::Behaviour {
public:
    static constexpr float kRise = 200.0f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kWaitSeconds = 0.5f;
    // The start of the level-up message ("Level 2").
    static constexpr const char* kLevelUpPrefix = "Level ";

    engine::Ref<engine::Text> toastMessageText;
    // The toast itself: shown while a message is up. Not this component's own object.
    engine::Ref<engine::RectTransform> toastMessageGO;

    // Takes the default position and listens to ShowToastMessage.
    void Awake() override;

    // Shows `text` as the toast.
    void Message(const std::string& text);

    bool isShowing() const;

private:
    void Hide();

    engine::Vector3 defaultPosition_;
    engine::DelayedCallHandle pendingClose_;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
