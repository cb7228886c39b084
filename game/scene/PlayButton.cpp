/*
 * Wakes the framework as the scene loads, then turns a press that belongs to the control into the
 * start of play: the control is switched off, GameStart is raised and the advertisement timer
 * starts.
 */
#include "game/scene/PlayButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/GameManager.h"
#include "game/framework/VelmoraManagers.h"
#include "game/services/AdvertisementManager.h"

namespace tessel {

void PlayButton::Awake() {
    Velmora::VelmoraManagers::Instance()->Init();
}

void PlayButton::Update() {
    if (!engine::Input::GetMouseButtonDown(0))
        return;
    // A press that an element drawn over the veil took (the advertising banner) is not for play.
    engine::GameObject* pressed = engine::EventSystem::current().pressedObject();
    // With no pressed element the press still counts; a pressed element must lie within this
    // control's own hierarchy.
    if (pressed != nullptr && !pressed->transform()->IsChildOf(transform()))
        return;
    ButtonClick();
}

void PlayButton::ButtonClick() {
    gameObject()->SetActive(false);
    Velmora::GameManager* manager = Velmora::GameManager::Instance();
    if (!manager->GameStart.empty())
        manager->GameStart.Raise();
    if (AdvertisementManager* ads = AdvertisementManager::Instance())
        ads->StartTimer();
}

}  // namespace tessel
