#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace tessel {

// One switch of the settings panel: a button showing an "on" or an "off" picture and a text.
struct SettingSwitch {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> onPicture;
    engine::Ref<engine::GameObject> offPicture;
    engine::Ref<engine::Text> text;

    // Shows the picture and text of `on`.
    void Show(bool on) const;
};

// The settings panel: sound, music and vibration switches kept as preferences, rate, restart,
// exit and close. The game is paused (time scale 0) while the panel is open.
class SettingPanelController : public Velmora::Singleton<SettingPanelController> {
public:
    static constexpr const char* ON_TEXT = "ON";
    static constexpr const char* OFF_TEXT = "OFF";

    // Opening shows settingPanel; closing hides settingMenuPanel (here the same object).
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> settingMenuPanel;
    engine::Ref<engine::Button> settingBackGround;
    SettingSwitch soundSwitch;
    SettingSwitch musicSwitch;
    SettingSwitch vibrationSwitch;
    std::string googlePlayURL;

    // Applies the stored switches: master volume, pictures, haptics.
    void OnEnable() override;

    void ActivateSettingPanel();
    void SoundButton();
    void MusicButton();
    void VibrateButton();
    void RateButton();
    void RestartButton();
    void ExitButton();
    void ClosePopUpButton();

    bool soundFlag() const { return soundFlag_; }
    bool vibrationFlag() const { return vibrationFlag_; }
    bool isOpen() const;

private:
    void SetVibration(bool on);
    void RestartGame();

    bool soundFlag_ = true;
    bool vibrationFlag_ = true;
    float savedTimeScale_ = 1.0f;
    int backgroundListener_ = 0;
};

}  // namespace tessel
