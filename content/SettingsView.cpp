/*
 * Builds the settings window and the two end-of-level windows from code, each group on its own
 * canvas. Every window is a card over a full-screen dim image, and the controllers they need are
 * added and wired here. Taps on the settings window's switches and buttons go to the
 * SettingPanelController, which is looked up at the moment of the tap. The end panels instead
 * carry a GameEndButtonController on their button, told by its type what it stands for. The canvas
 * numbers 150 and 160 put the end panels above the settings.
 */
#include "content/SettingsView.h"

#include <string>

#include "content/ShellWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/GameEndButtonController.h"
#include "game/ui/GameEndPanel.h"
#include "game/ui/PopIn.h"
#include "game/ui/ScreenVeil.h"
#include "game/ui/SettingPanelController.h"

namespace content {

namespace {

using engine::Color;
using engine::UIFactory;
using engine::Vector2;
using namespace shell;
using tessel::SettingPanelController;

// The game's page in the store, opened by "RATE US".
constexpr const char* kStorePage =
    "https://play.google.com/store/apps/details?id=com.tesselisles.farm";

// One row of the panel: a coloured icon disc, the setting's name and its on/off switch.
tessel::SettingSwitch BuildSwitchRow(engine::Transform* card, const std::string& name,
                                     const std::string& title, ShellIcon icon, Color iconColor,
                                     float y, void (SettingPanelController::*press)()) {
    // The row is 760 by 130, and the three rows sit at y 190, 30 and -130. That is a step of 160,
    // which leaves a gap of 30 between neighbours; a taller row or a fourth one needs new
    // positions here and in the caller.
    engine::RectTransform* row = UIFactory::CreateElement(name + "Row", card);
    At(row, {0, y}, {760, 130});
    engine::Image* disc = Panel(name + "Icon", row->transform(), iconColor, /*round=*/true);
    At(disc->rectTransform(), {0, 0}, {110, 110}, {0, 0.5f}, {0, 0.5f});
    Icon("Glyph", disc->transform(), icon, Color::white(), 68);
    engine::Text* label = Label(name + "Label", row->transform(), title, 50, kInk);
    label->alignment = engine::TextAnchor::MiddleLeft;
    At(label->rectTransform(), {140, 0}, {330, 110}, {0, 0.5f}, {0, 0.5f});

    // A fully transparent image the size of the switch carries the button. The pills and the knob
    // come from Panel and the text from Label, which both switch raycasts off, so this image is
    // the part of the switch meant to catch the tap.
    engine::Image* back =
        UIFactory::CreateImage(name + "Button", row->transform(), nullptr, Color(1, 1, 1, 0));
    At(back->rectTransform(), {0, 0}, {250, 110}, {1, 0.5f}, {1, 0.5f});
    auto* button = back->gameObject()->AddComponent<engine::Button>();
    tessel::SettingSwitch result;
    result.button = button;
    // Both pictures are built on top of each other and both are left active. Which one shows is
    // decided later through the onPicture and offPicture of the returned switch, not here.
    for (bool on : {true, false}) {
        engine::Image* pill = Panel(on ? "On" : "Off", back->transform(), on ? kGreen : kGrey);
        UIFactory::Stretch(pill->rectTransform());
        engine::Image* knob = Panel("Knob", pill->transform(), Color::white(), /*round=*/true);
        float side = on ? 1.0f : 0.0f;
        // The knob hugs the right end when on and the left end when off: side serves as both
        // anchor and pivot, and the offset of 10 points inwards. With a pill 110 high and a knob
        // of 90, 10 is also what remains above and below it, so the gap is even all round.
        At(knob->rectTransform(), {on ? -10.0f : 10.0f, 0}, {90, 90}, {side, 0.5f}, {side, 0.5f});
        (on ? result.onPicture : result.offPicture) = pill->gameObject();
    }
    // One text serves both pictures, so it is made after them to be drawn on top. "ON" is just the
    // starting text; the controller gets the label through result.text.
    engine::Text* state = Label(name + "State", back->transform(), "ON", 44, Color::white());
    UIFactory::Stretch(state->rectTransform(), 30);
    result.text = state;
    // The method pointer is copied into the listener, but the controller is fetched on each tap.
    // The row therefore holds no pointer to a controller that may be gone, and a tap without one
    // does nothing beyond its sound.
    OnTap(button, [press] {
        if (SettingPanelController* panel = SettingPanelController::Instance())
            (panel->*press)();
    });
    return result;
}

// Buttons stand 120 above the card's bottom edge. Their x values of -280, 0 and 280 with a width
// of 250 leave 30 between them, and the outer edges reach 405 of the card's half width of 450.
void BuildActionButton(engine::Transform* card, const std::string& name, const std::string& text,
                       Color color, float x, void (SettingPanelController::*press)()) {
    engine::Button* button = TextButton(name, card, text, color, 44);
    At(button->GetComponent<engine::RectTransform>(), {x, 120}, {250, 120}, {0.5f, 0});
    OnTap(button, [press] {
        if (SettingPanelController* panel = SettingPanelController::Instance())
            (panel->*press)();
    });
}

}  // namespace

void BuildSettingsPanel() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Settings Canvas", 150);
    // The controller sits on the canvas object, not on the panel, so it stays on an active object
    // when the panel is switched off at the end of this function.
    auto* controller = canvas->gameObject()->AddComponent<SettingPanelController>();

    engine::RectTransform* panel = UIFactory::CreateElement("SettingPanel", canvas->transform());
    UIFactory::Stretch(panel);
    // The dim comes before the card, so the card is drawn over it. It is a button too, covering
    // the whole screen behind the window, and is passed to the controller below as
    // settingBackGround.
    engine::Image* dim =
        UIFactory::CreateImage("SettingBackground", panel->transform(), nullptr, kDim);
    UIFactory::Stretch(dim->rectTransform());
    dim->gameObject()->AddComponent<tessel::ScreenVeil>();
    auto* background = dim->gameObject()->AddComponent<engine::Button>();
    background->pressedColor = Color::white();

    engine::Image* card = UIFactory::CreateImage("SettingsWindow", panel->transform(),
                                                 engine::BuiltinSprites::RoundedRect(), kCard);
    At(card->rectTransform(), {0, 40}, {900, 940});
    card->gameObject()->AddComponent<tessel::PopIn>();
    engine::Text* title = Label("SettingsTitle", card->transform(), "SETTINGS", 76, kInk);
    At(title->rectTransform(), {0, -100}, {700, 110}, {0.5f, 1});

    engine::Button* close =
        IconButton("CloseButton", card->transform(), ShellIcon::Close, kRed, 120);
    At(close->GetComponent<engine::RectTransform>(), {-30, -30}, {120, 120}, {1, 1});
    OnTap(close, [] {
        if (SettingPanelController* settings = SettingPanelController::Instance())
            settings->ClosePopUpButton();
    });

    controller->soundSwitch =
        BuildSwitchRow(card->transform(), "Sound", "SOUND", ShellIcon::Speaker,
                       Color(0.98f, 0.60f, 0.24f), 190, &SettingPanelController::SoundButton);
    controller->musicSwitch =
        BuildSwitchRow(card->transform(), "Music", "MUSIC", ShellIcon::Note,
                       Color(0.62f, 0.46f, 0.90f), 30, &SettingPanelController::MusicButton);
    controller->vibrationSwitch =
        BuildSwitchRow(card->transform(), "Vibrate", "VIBRATION", ShellIcon::Vibrate,
                       Color(0.24f, 0.70f, 0.80f), -130, &SettingPanelController::VibrateButton);

    BuildActionButton(card->transform(), "RateButton", "RATE US", kYellow, -280,
                      &SettingPanelController::RateButton);
    BuildActionButton(card->transform(), "RestartButton", "RESTART", kBlue, 0,
                      &SettingPanelController::RestartButton);
    BuildActionButton(card->transform(), "ExitButton", "EXIT", kRed, 280,
                      &SettingPanelController::ExitButton);

    // There is a single window here, so both panel fields point to the same object; switching one
    // off switches off the other.
    controller->settingPanel = panel->gameObject();
    controller->settingMenuPanel = panel->gameObject();
    controller->settingBackGround = background;
    controller->googlePlayURL = kStorePage;
    panel->gameObject()->SetActive(false);
}

namespace {

// Builds one end panel and returns its dim image's object, the root of everything in it, so
// showing or hiding that one object is enough. The type does two jobs: it picks the picture on the
// card and is handed to the button's controller.
engine::GameObject* BuildEndPanel(engine::Transform* parent, const std::string& name,
                                  const std::string& heading, const std::string& buttonName,
                                  const std::string& buttonText, Color buttonColor,
                                  tessel::GameEndButtonController::ButtonType type) {
    engine::Image* dim = UIFactory::CreateImage(name, parent, nullptr, kDim);
    UIFactory::Stretch(dim->rectTransform());
    dim->gameObject()->AddComponent<tessel::ScreenVeil>();
    engine::Image* card = UIFactory::CreateImage(name + "Window", dim->transform(),
                                                 engine::BuiltinSprites::RoundedRect(), kCard);
    At(card->rectTransform(), {0, 40}, {860, 620});
    card->gameObject()->AddComponent<tessel::PopIn>();
    engine::Text* title = Label(name + "Title", card->transform(), heading, 72, kInk);
    At(title->rectTransform(), {0, -130}, {780, 120}, {0.5f, 1});
    if (type == tessel::GameEndButtonController::ButtonType::NextButton) {
        for (int i = 0; i < 3; ++i) {
            // i runs over 0, 1, 2, giving x of -150, 0 and 150. The middle star is 150 wide and
            // the outer ones 120, so it ends at 75 where its neighbour starts at 90, and it stands
            // 20 higher.
            float x = 150.0f * static_cast<float>(i - 1);
            engine::Image* star =
                Icon("Star", card->transform(), ShellIcon::Star, kGold, i == 1 ? 150.0f : 120.0f);
            // Icon has already set the size, but At writes position and size together, so the same
            // size has to be given again.
            At(star->rectTransform(), {x, i == 1 ? 40.0f : 20.0f},
               {i == 1 ? 150.0f : 120.0f, i == 1 ? 150.0f : 120.0f});
        }
    } else {
        engine::Text* note = Label(name + "Note", card->transform(),
                                   "So close! Give it another go.", 44, kInk, /*bold=*/false);
        At(note->rectTransform(), {0, 20}, {760, 90});
    }
    engine::Button* button = TextButton(buttonName, card->transform(), buttonText, buttonColor, 56);
    At(button->GetComponent<engine::RectTransform>(), {0, 110}, {420, 150}, {0.5f, 0});
    button->gameObject()->AddComponent<tessel::GameEndButtonController>()->type = type;
    return dim->gameObject();
}

}  // namespace

void BuildGameEndPanels() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Game End Canvas", 160);
    auto* panels = canvas->gameObject()->AddComponent<tessel::GameEndPanel>();
    using Type = tessel::GameEndButtonController::ButtonType;
    // The position in the array tells the panels apart: 0 is the won level, 1 the failed one.
    panels->panels[0] = BuildEndPanel(canvas->transform(), "GameWinPanel", "LEVEL COMPLETE!",
                                      "NextButton", "NEXT", kGreen, Type::NextButton);
    panels->panels[1] = BuildEndPanel(canvas->transform(), "GameFailPanel", "TRY AGAIN",
                                      "RetryButton", "RETRY", kBlue, Type::RetryButton);
}

}  // namespace content
