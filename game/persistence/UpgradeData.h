#pragma once

namespace tessel {

// The mill upgrade levels of one island.
struct UpgradeData {
    int lengthLevel = 0;
    int speedLevel = 0;

    bool operator==(const UpgradeData&) const = default;
};

}  // namespace tessel
