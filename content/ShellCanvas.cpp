#include "content/ShellCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/MusicPlayer.h"
#include "game/ui/ToastMessage.h"

namespace content {

namespace {

using engine::Color;
using engine::UIFactory;
using engine::Vector2;

const Color kToastBackground(0.13f, 0.16f, 0.24f, 0.92f);

// The toast: a dark rounded strip in the middle of the screen, hidden until a message comes.
void BuildToast() {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Toast Canvas", 200);
    engine::RectTransform* holder = UIFactory::CreateElement("Toast", canvas->transform());
    UIFactory::Stretch(holder);
    auto* toast = holder->gameObject()->AddComponent<tessel::ToastMessage>();

    engine::Image* strip =
        UIFactory::CreateImage("ToastMessage", holder->transform(),
                               engine::BuiltinSprites::RoundedRect(), kToastBackground);
    strip->raycastTarget = false;
    UIFactory::Place(strip->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                     {0.0f, -180.0f}, {760.0f, 130.0f});
    engine::Text* text =
        UIFactory::CreateText("ToastText", strip->transform(), "", 52.0f, Color::white());
    text->bold = true;
    text->raycastTarget = false;
    text->wordWrap = false;
    text->autoSize = true;
    text->fontSizeMin = 34.0f;
    text->fontSizeMax = 52.0f;
    UIFactory::Stretch(text->rectTransform(), 24.0f);
    strip->gameObject()->SetActive(false);

    toast->toastMessageText = text;
    toast->toastMessageGO = strip->rectTransform();
}

}  // namespace

void BuildShellCanvas() {
    engine::GameObject::Create("Music")->AddComponent<tessel::MusicPlayer>();
    BuildToast();
}

}  // namespace content
