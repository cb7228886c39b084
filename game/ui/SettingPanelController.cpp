/*
 * Ties the switches to the stored preferences and to what they control: the listener volume, the
 * music player and the haptics. Opening saves the time scale and sets it to 0, closing puts it
 * back, and isOpen guards both against a repeated call. The sound and vibration buttons flip flags
 * held here, which are reloaded from the preferences on enable and on opening, while the music
 * button works from the preference itself.
 */
#include "game/ui/SettingPanelController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/tuning/RemoteManager.h"
#include "game/ui/MusicPlayer.h"
#include "sdk/Haptics.h"

namespace tessel {

void SettingSwitch::Show(bool on) const {
    if (engine::GameObject* picture = onPicture.get())
        picture->SetActive(on);
    if (engine::GameObject* picture = offPicture.get())
        picture->SetActive(!on);
    if (engine::Text* label = text.get()) {
        label->SetText(on ? SettingPanelController::ON_TEXT : SettingPanelController::OFF_TEXT);
        // The text sits beside the switch's knob.
        label->alignment = on ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    }
}

void SettingPanelController::OnEnable() {
    soundFlag_ = PrefManager::GetSound() == 1;
    engine::AudioListener::SetVolume(soundFlag_ ? 1.0f : 0.0f);
    soundSwitch.Show(soundFlag_);
    musicSwitch.Show(PrefManager::GetMusic() == 1);
    SetVibration(PrefManager::GetVibration() == 1);

    if (engine::Button* background = settingBackGround.get()) {
        // OnEnable can run many times, so the previous listener is removed first; otherwise they
        // would pile up and one tap would call the close once for each.
        background->onClick.RemoveListener(backgroundListener_);
        backgroundListener_ = background->onClick.AddListener([this] { ClosePopUpButton(); }, this);
    }

    RemoteManager* remote = RemoteManager::Instance();
    // Comes after the stored value has been applied, because it overrides it: during the tutorial,
    // with AndroidHaptic off, vibration is switched off and saved as off. It then stays off until
    // the player switches it on.
    if (PrefManager::IsTutorialActive() && !RemoteManager::TuningOf(remote).AndroidHaptic) {
        SetVibration(false);
        PrefManager::SetVibration(0);
    }
}

// Keeps the flag, the picture and the haptics in agreement but saves nothing; a caller that
// changes the setting stores the preference itself.
void SettingPanelController::SetVibration(bool on) {
    vibrationFlag_ = on;
    vibrationSwitch.Show(on);
    sdk::Haptics::Current().SetHapticsActive(on);
}

bool SettingPanelController::isOpen() const {
    engine::GameObject* panel = settingPanel.get();
    return panel != nullptr && panel->activeSelf();
}

void SettingPanelController::ActivateSettingPanel() {
    // Open panels are counted: the panel already open is not opened a second time (nor its
    // paused time scale taken for the one to restore).
    if (isOpen())
        return;
    // Must be read before the pause. A game running at 0.5 goes back to 0.5 on closing, not to 1.
    savedTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* panel = settingPanel.get())
        panel->SetActive(true);
    ActionManager::SetActiveUIPanel.Raise(true);

    soundFlag_ = PrefManager::GetSound() == 1;
    soundSwitch.Show(soundFlag_);
    musicSwitch.Show(PrefManager::GetMusic() == 1);
    SetVibration(PrefManager::GetVibration() == 1);
}

void SettingPanelController::SoundButton() {
    soundFlag_ = !soundFlag_;
    soundSwitch.Show(soundFlag_);
    PrefManager::SetSound(soundFlag_ ? 1 : 0);
    // The player hears the switch at once, music included.
    engine::AudioListener::SetVolume(soundFlag_ ? 1.0f : 0.0f);
}

void SettingPanelController::MusicButton() {
    bool on = PrefManager::GetMusic() != 1;
    musicSwitch.Show(on);
    // Saved before Refresh, which reads the preference to decide between playing and fading out.
    PrefManager::SetMusic(on ? 1 : 0);
    if (MusicPlayer* music = MusicPlayer::Instance())
        music->Refresh();
}

void SettingPanelController::VibrateButton() {
    bool on = !vibrationFlag_;
    SetVibration(on);
    PrefManager::SetVibration(on ? 1 : 0);
}

void SettingPanelController::RateButton() {
    if (!googlePlayURL.empty())
        engine::Application::OpenURL(googlePlayURL);
}

void SettingPanelController::RestartButton() {
    RestartGame();
}

void SettingPanelController::ExitButton() {
    RestartGame();
}

void SettingPanelController::RestartGame() {
    // The panel's pause would otherwise carry over into the restarted level. The scale is set to 1
    // whatever it was before opening.
    engine::Time::SetTimeScale(1.0f);
    Velmora::GameManager::Instance()->RestartLevel();
}

void SettingPanelController::ClosePopUpButton() {
    // A second close (the background and the cross in one tap) closes nothing more.
    if (!isOpen())
        return;
    engine::Time::SetTimeScale(savedTimeScale_);
    // isOpen looks at settingPanel, so the two references must lead to the same object for the
    // guard above to see the panel as closed.
    if (engine::GameObject* panel = settingMenuPanel.get())
        panel->SetActive(false);
    ActionManager::SetActiveUIPanel.Raise(false);
}

}  // namespace tessel
