#pragma once

namespace tessel {

class DigButtonController;

// A placed piece the pickaxe can dig out.
class IDiggable {
public:
    virtual ~IDiggable() = default;
    // The pickaxe was let go over this piece.
    virtual void OnFieldDig(DigButtonController* digButton) = 0;
};

}  // namespace tessel
