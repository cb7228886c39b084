#include "game/shop/SlotRoomMark.h"

#include "engine/core/GameObject.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/fields/FieldFit.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/PrefabManager.h"
#include "game/grid/PlayGridController.h"
#include "game/shop/FieldButtonController.h"

namespace tessel {

void SlotRoomMark::Update() {
    Refresh();
}

void SlotRoomMark::Refresh() {
    FieldButtonController* owner = slot.get();
    FieldController* field = owner != nullptr ? owner->HoldingField() : nullptr;
    PlayGridController* grid = ActionManager::ActivePlayGridController.Ask();
    FieldShape shape = field != nullptr ? field->Shape() : FieldShape::None;
    unsigned version = grid != nullptr ? grid->FreeCellsVersion() : 0;
    // The lessons open only their own cells one lesson at a time: the pieces waiting for a later
    // lesson are not short of room, and are not marked so.
    bool lessons = ActionManager::IsTutorialRunning.Ask();
    if (known_ && grid == grid_ && version == version_ && shape == shape_ && lessons == lessons_)
        return;
    known_ = true;
    grid_ = grid;
    version_ = version;
    shape_ = shape;
    lessons_ = lessons;
    auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>();
    fits_ = lessons || shape == FieldShape::None || grid == nullptr || prefabs == nullptr ||
            FieldFit::FitsSomewhere(*grid, shape, *prefabs);
    if (engine::GameObject* look = mark.get(); look != nullptr && look->activeSelf() == fits_)
        look->SetActive(!fits_);
}

}  // namespace tessel
