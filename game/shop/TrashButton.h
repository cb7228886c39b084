#pragma once

#include "engine/core/Ref.h"
#include "game/fields/IFieldShop.h"
#include "game/fields/ITrashArea.h"
#include "game/framework/Singleton.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Velmora {
class SpriteManager;
}

namespace tessel {

// The bin at the end of the shop table: a piece dropped on it during a drag shrinks into it and
// is gone. It shows itself open while a dragged piece hovers over it. Being part of the shop, a
// piece carried over it is shown at slot size.
class TrashButton : public Velmora::Singleton<TrashButton>, public ITrashArea, public IFieldShop {
public:
    Velmora::SpriteManager* spriteManager = nullptr;
    engine::Ref<engine::SpriteRenderer> trashBinRenderer;
    engine::Ref<engine::Transform> trashPoint;
    bool onTrashArea = false;

    void Start() override;
    void Update() override;

    // ITrashArea
    void OnTrashArea() override;
    void OutTrashArea() override;
    engine::Transform* TrashPoint() const override { return trashPoint.get(); }

private:
    void ShowBin(bool open);
    // Whether the pointer, carrying a piece, is over the bin's collider now.
    bool PieceHoversOverBin() const;
};

}  // namespace tessel
