/*
 * Shows a single toast that each new message restarts. A raised ShowToastMessage event reaches
 * Message, which stops the previous toast's motion and pending close, sets the text, logs it and
 * starts the rise. The end of the rise schedules Hide, so an undisturbed toast stays up for about
 * one second: 0.5 rising and 0.5 waiting.
 */
#include "game/ui/ToastMessage.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/ui/ToastLog.h"

namespace tessel {

void ToastMessage::Awake() {
    // The resting position is read here, before any message has moved the toast; read later, it
    // could be a point partway up the rise.
    if (engine::RectTransform* toast = toastMessageGO.get())
        defaultPosition_ = toast->transform()->localPosition();
    subscriptions_ += ActionManager::ShowToastMessage.Subscribe<&ToastMessage::Message>(this);
}

void ToastMessage::Message(const std::string& text) {
    engine::RectTransform* toast = toastMessageGO.get();
    if (toast == nullptr)
        return;
    engine::Transform* moving = toast->transform();
    // Both leftovers of the previous toast have to go: its rise would keep moving the toast, and
    // its delayed close would hide the new message too early.
    engine::Tweens::KillTarget(moving);
    engine::DelayedCall::Cancel(pendingClose_);
    pendingClose_ = {};

    engine::Text* label = toastMessageText.get();
    if (label != nullptr && label->text() != text)
        label->SetText(text);
    ToastLog::Get().Record(text);
    // Every message the game raises says no to something, but for the news of a new level
    // (which comes with its own fanfare).
    if (text.rfind(kLevelUpPrefix, 0) != 0)
        Velmora::AudioManager::Play(AudioType::Refused);
    moving->SetLocalPosition(defaultPosition_);
    toast->gameObject()->SetActive(true);

    engine::Tweens::LocalMoveY(moving, defaultPosition_.y + kRise, kRiseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::Unscaled)
        .OnComplete([this] {
            pendingClose_ = engine::DelayedCall::After(
                this, kWaitSeconds, [this] { Hide(); }, /*realTime=*/true);
        });
}

bool ToastMessage::isShowing() const {
    engine::RectTransform* toast = toastMessageGO.get();
    return toast != nullptr && toast->gameObject()->activeSelf();
}

void ToastMessage::Hide() {
    pendingClose_ = {};
    if (engine::RectTransform* toast = toastMessageGO.get())
        toast->gameObject()->SetActive(false);
}

}  // namespace tessel
