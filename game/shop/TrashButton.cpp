/*
 * Each frame a ray from the pointer tells whether a carried piece is over the bin, and the bin's
 * sprite follows the answer. Update drives this by calling OnTrashArea or OutTrashArea, which
 * share the onTrashArea flag, so frames that repeat the last answer leave the sprite alone.
 */
#include "game/shop/TrashButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ActionManager.h"
#include "game/framework/SpriteManager.h"
#include "game/framework/VelmoraManagers.h"

namespace tessel {

void TrashButton::Start() {
    if (spriteManager == nullptr) {
        if (Velmora::VelmoraManagers* managers = Velmora::VelmoraManagers::Instance())
            spriteManager = managers->SpriteManager();
    }
    // The flag starts out false, so OutTrashArea returns early until a piece has hovered; the
    // closed look has to be set here.
    ShowBin(false);
}

void TrashButton::Update() {
    if (PieceHoversOverBin())
        OnTrashArea();
    else
        OutTrashArea();
}

bool TrashButton::PieceHoversOverBin() const {
    if (ActionManager::HasAnySelectedField.Ask() == nullptr || !engine::Input::GetMouseButton(0))
        return false;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return false;
    engine::RaycastHit hit;
    engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    if (!engine::Physics::Raycast(ray, hit, camera->farClipPlane, camera->cullingMask))
        return false;
    // The collider must sit on the bin's own object; a hit on another object, even a child, does
    // not count.
    return hit.collider != nullptr && hit.collider->gameObject() == gameObject();
}

void TrashButton::OnTrashArea() {
    if (onTrashArea)
        return;
    onTrashArea = true;
    ShowBin(true);
}

void TrashButton::OutTrashArea() {
    if (!onTrashArea)
        return;
    onTrashArea = false;
    ShowBin(false);
}

void TrashButton::ShowBin(bool open) {
    engine::SpriteRenderer* bin = trashBinRenderer.get();
    if (bin != nullptr && spriteManager != nullptr)
        bin->SetSprite(spriteManager->GetTrashBinTexture(open));
}

}  // namespace tessel
