/*
 * Starts play when the mouse button goes down anywhere, since Update tests no position.
 */
#include "game/core/PlayButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/core/VelmoraManagers.h"
#include "game/services/AdvertisementManager.h"

namespace tessel {

void PlayButton::Awake() {
    Velmora::VelmoraManagers::Instance()->Init();
}

void PlayButton::Update() {
    if (engine::Input::GetMouseButtonDown(0))
        ButtonClick();
}

void PlayButton::ButtonClick() {
    // Hiding its own object first should end further Update calls, so a second press cannot raise
    // GameStart again or restart the advertisement timer.
    gameObject()->SetActive(false);
    Velmora::GameManager* manager = Velmora::GameManager::Instance();
    if (!manager->GameStart.empty())
        manager->GameStart.Raise();
    if (AdvertisementManager* ads = AdvertisementManager::Instance())
        ads->StartTimer();
}

}  // namespace tessel
