#pragma once

namespace engine {
class GameObject;
}

namespace tessel {

class FieldController;

// What a piece asks of the shop slot that made it: where it sits while it waits there, and
// letting the slot know that the piece has left it or come back to it.
class IFieldSlot {
public:
    virtual ~IFieldSlot() = default;
    // The holder the piece sits in while it waits in the slot.
    virtual engine::GameObject* FieldDisplay() const = 0;
    // The piece has left the slot for good (placed or thrown away): the slot forgets it.
    virtual void FreeHoldinField(FieldController* field) = 0;
    // The held piece has come back from a drag and waits in the slot again.
    virtual void TakeFieldBack() = 0;
};

}  // namespace tessel
