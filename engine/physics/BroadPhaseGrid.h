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
};

// A uniform grid of cubic cells hashed by their coordinates. A collider is listed in every cell
// its box touches; colliders too big for the grid are kept aside and offered to every query.
class BroadPhaseGrid {
public:
    explicit BroadPhaseGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}

    void Place(Collider* c, const Bounds& bounds, BroadPhaseProxy& proxy);
    void Remove(Collider* c, BroadPhaseProxy& proxy);

    // Calls visit(Collider*) for every collider in a cell the box touches; a collider may come
    // more than once.
    template <class Visit>
    void Query(const Bounds& bounds, Visit&& visit) const;

private:
    static std::uint64_t Key(int x, int y, int z);
    void CellRange(const Bounds& b, int lo[3], int hi[3]) const;
    static long long CellCount(const int lo[3], const int hi[3]);

    float cellSize_;
    std::unordered_map<std::uint64_t, std::vector<Collider*>> cells_;
    std::vector<Collider*> oversized_;
};

template <class Visit>
void BroadPhaseGrid::Query(const Bounds& bounds, Visit&& visit) const {
    for (Collider* c : oversized_)
        visit(c);
    int lo[3], hi[3];
    CellRange(bounds, lo, hi);
    if (CellCount(lo, hi) > static_cast<long long>(cells_.size())) {
        for (const auto& [key, list] : cells_) {
            for (Collider* c : list)
                visit(c);
        }
        return;
    }
    for (int x = lo[0]; x <= hi[0]; ++x) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int z = lo[2]; z <= hi[2]; ++z) {
                auto it = cells_.find(Key(x, y, z));
                if (it == cells_.end())
                    continue;
                for (Collider* c : it->second)
                    visit(c);
            }
        }
    }
}

}  // namespace engine
