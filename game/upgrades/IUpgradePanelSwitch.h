#pragma once

namespace tessel {

// What the upgrade panel's toggle asks of the interface shell: the upgrade panel shown in the
// shop's place, or the shop again. The shell (CanvasManager) answers it, so that the upgrades
// know no more of the shell than this.
class IUpgradePanelSwitch {
public:
    virtual void UpgradePanelButton() = 0;

protected:
    ~IUpgradePanelSwitch() = default;
};

}  // namespace tessel
