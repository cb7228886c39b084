/*
 * Builds the celebration card as a tree of UI objects on a canvas of its own and hands its three
 * switchable parts to the panel component. The dimming, the card and the confetti are siblings
 * under one holder, while the ribbon and the texts hang below the card and so show and hide with
 * it.
 */
#include "content/IslandUnlockView.h"

#include "content/ShellWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/grid/IslandUnlockPanel.h"
#include "game/ui/ConfettiShower.h"
#include "game/ui/ScreenVeil.h"

namespace content {

using engine::UIFactory;
using namespace shell;

void BuildIslandUnlockPanel() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("IslandUnlock Canvas", 150);
    engine::RectTransform* holder = UIFactory::CreateElement("IslandUnlock", canvas->transform());
    UIFactory::Stretch(holder);
    // The panel sits on the holder, which is left active; only the parts below it are switched off
    // at the end.
    auto* panel = holder->gameObject()->AddComponent<tessel::IslandUnlockPanel>();

    engine::Image* dim =
        UIFactory::CreateImage("IslandUnlockBG", holder->transform(), nullptr, kDim);
    UIFactory::Stretch(dim->rectTransform());
    dim->gameObject()->AddComponent<tessel::ScreenVeil>();

    engine::Image* card = Panel("IslandUnlockPanel", holder->transform(), kCard);
    At(card->rectTransform(), {0.0f, 260.0f}, {860.0f, 420.0f});
    engine::Image* ribbon = Panel("IslandUnlockRibbon", card->transform(), kGreen);
    At(ribbon->rectTransform(), {0.0f, 130.0f}, {700.0f, 150.0f});
    engine::Text* title = Label("IslandUnlockTitle", ribbon->transform(), "NEW ISLAND!", 76.0f,
                                engine::Color::white());
    UIFactory::Stretch(title->rectTransform(), 8.0f);
    engine::Text* line =
        Label("IslandUnlockText", card->transform(), "Fresh land to farm", 56.0f, kInk);
    At(line->rectTransform(), {0.0f, -70.0f}, {780.0f, 120.0f});

    engine::RectTransform* confetti =
        UIFactory::CreateElement("IslandUnlockConfetti", holder->transform());
    UIFactory::Stretch(confetti);
    confetti->gameObject()->AddComponent<tessel::ConfettiShower>();

    // The panel gets its parts through these pointers. The confetti is not a child of the card, so
    // it needs a pointer and a switch of its own.
    panel->panelBG = dim->gameObject();
    panel->panelGO = card->gameObject();
    panel->confettiGO = confetti->gameObject();
    dim->gameObject()->SetActive(false);
    card->gameObject()->SetActive(false);
    confetti->gameObject()->SetActive(false);
}

}  // namespace content
