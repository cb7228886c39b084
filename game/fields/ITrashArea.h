#pragma once

namespace engine {
class Transform;
}

namespace tessel {

// The bin a dragged piece can be dropped on to throw it away.
class ITrashArea {
public:
    virtual ~ITrashArea() = default;
    // A piece is over the bin: show it open.
    virtual void OnTrashArea() = 0;
    // Show the bin closed again.
    virtual void OutTrashArea() = 0;
    // The point inside the bin where a thrown piece disappears.
    virtual engine::Transform* TrashPoint() const = 0;
};

}  // namespace tessel
