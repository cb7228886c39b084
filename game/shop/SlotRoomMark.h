#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"

namespace engine {
class GameObject;
}

namespace tessel {

class FieldButtonController;
class PlayGridController;

// Tells the player when the piece waiting in a shop slot has no room on the island in view: no
// free cell takes it in any of its turns. The slot is then dimmed and marked "no room", and
// brightens again as soon as room appears (an area opens, a piece is dug out). The fit is worked
// out again only when the island's free cells, the active island or the slot's piece change, or
// the first-run lessons start or end (no piece is marked while they run).
class SlotRoomMark : public engine::Behaviour {
public:
    engine::Ref<FieldButtonController> slot;
    // Shown while the piece has no room: a veil over the slot and the "no room" label.
    engine::Ref<engine::GameObject> mark;

    void Update() override;

    // Whether the slot's piece fits somewhere on the island in view; true for an empty slot.
    bool FitsSomewhere() const { return fits_; }
    // Works the fit out again now if anything it depends on changed.
    void Refresh();

private:
    bool fits_ = true;
    bool known_ = false;
    bool lessons_ = false;
    const PlayGridController* grid_ = nullptr;
    unsigned version_ = 0;
    FieldShape shape_ = FieldShape::None;
};

}  // namespace tessel
