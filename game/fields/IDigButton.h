#pragma once

namespace tessel {

// Marks the dig button: a pointer over it is over the shop's tools.
class IDigButton {
public:
    virtual ~IDigButton() = default;
    // Whether the button takes presses now.
    virtual bool OnClickedDigButton() = 0;
};

}  // namespace tessel
