#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Bounds.h"

namespace engine {

class Collider;

// Where a collider sits in the broad phase: the range of grid cells it covers.
struct BroadPhaseProxy {
    int lo[3] = {0, 0, 0};
    int hi[3] = {-1, -1, -1};
    bool inGrid = false;
    bool oversized = false;
    bool trigger = false;  // how it is listed (see BroadPhaseEntry)
};

// A collider as a cell lists it, with whether it is a trigger: a query can pass over the
// colliders it has no business with without reading them.
struct BroadPhaseEntry {
    Collider* collider;
    bool trigger;
};

// A uniform grid of cubic cells hashed by their coordinates. A collider is listed in every cell
// its box touches; colliders too big for the grid are kept aside and offered to every query.
class BroadPhaseGrid {
public:
    explicit BroadPhaseGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}

    // Lists the collider in the cells of the box (again when whether it is a trigger changed).
    void Place(Collider* c, const Bounds& bounds, bool trigger, BroadPhaseProxy& proxy);
    void Remove(Collider* c, BroadPhaseProxy& proxy);

    // Calls visit(const BroadPhaseEntry&) for every collider in a cell the box touches, in the
    // order the cells list them; a collider may come more than once.
    template <class Visit>
    void Query(const Bounds& bounds, Visit&& visit) const;

private:
    static std::uint64_t Key(int x, int y, int z);
    void CellRange(const Bounds& b, int lo[3], int hi[3]) const;
    static long long CellCount(const int lo[3], const int hi[3]);

    float cellSize_;
    std::unordered_map<std::uint64_t, std::vector<BroadPhaseEntry>> cells_;
    std::vector<BroadPhaseEntry> oversized_;
};

template <class Visit>
void BroadPhaseGrid::Query(const Bounds& bounds, Visit&& visit) const {
    for (const BroadPhaseEntry& e : oversized_)
        visit(e);
    int lo[3], hi[3];
    CellRange(bounds, lo, hi);
    if (CellCount(lo, hi) > static_cast<long long>(cells_.size())) {
        for (const auto& [key, list] : cells_) {
            for (const BroadPhaseEntry& e : list)
                visit(e);
        }
        return;
    }
    for (int x = lo[0]; x <= hi[0]; ++x) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int z = lo[2]; z <= hi[2]; ++z) {
                auto it = cells_.find(Key(x, y, z));
                if (it == cells_.end())
                    continue;
                for (const BroadPhaseEntry& e : it->second)
                    visit(e);
            }
        }
    }
}

}  // namespace engine
