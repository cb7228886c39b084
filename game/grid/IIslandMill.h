#pragma once

namespace tessel {

struct Island;

// The mill an island makes when it is opened (the farm's mill): made from the catalogue's
// template and given the island's record, which is all the island asks of it.
class IIslandMill {
public:
    virtual ~IIslandMill() = default;
    virtual void Init(Island* islandData) = 0;
};

}  // namespace tessel
