#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// A collider as a cell lists it, with whether it is a trigger and the box it was placed with: a
// query can pass over the colliders it has no business with, and those whose box it misses,
// without reading them.
struct BroadPhaseEntry {
    Collider* collider;
    Bounds bounds;
    bool trigger;
};

// Where the grid's cells and their lists live: blocks of a few sizes carved from large chunks and
// handed back to a free list when a list grows or a cell goes, so that cells coming into use as
// things move about (a harvested crop hopping to a new spot) seldom reach the heap.
class BroadPhasePool {
public:
    BroadPhasePool() = default;
    BroadPhasePool(const BroadPhasePool&) = delete;
    BroadPhasePool& operator=(const BroadPhasePool&) = delete;

    void* Allocate(std::size_t bytes);
    void Release(void* block, std::size_t bytes);

private:
    static constexpr std::size_t kSmallest = 16;  // bytes of class 0; class k holds 16 << k
    static constexpr std::size_t kClasses = 11;   // up to 16 KiB; larger blocks use the heap
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    static std::size_t ClassOf(std::size_t bytes);

    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::size_t chunkUsed_ = kChunkBytes;
    std::array<void*, kClasses> free_{};
};

// The standard allocator interface over a BroadPhasePool.
template <class T>
struct BroadPhaseAllocator {
    using value_type = T;
    BroadPhasePool* pool;
    explicit BroadPhaseAllocator(BroadPhasePool* p) : pool(p) {}
    template <class U>
    BroadPhaseAllocator(const BroadPhaseAllocator<U>& other) : pool(other.pool) {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool->Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { pool->Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BroadPhaseAllocator<U>& other) const {
        return pool == other.pool;
    }
};

// A uniform grid of cubic cells hashed by their coordinates. A collider is listed in every cell
// its box touches; colliders too big for the grid are kept aside and offered to every query.
class BroadPhaseGrid {
public:
    explicit BroadPhaseGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}
    BroadPhaseGrid(const BroadPhaseGrid&) = delete;
    BroadPhaseGrid& operator=(const BroadPhaseGrid&) = delete;

    // Lists the collider in the cells of the box (again when whether it is a trigger changed);
    // its entries carry the box.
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

    using List = std::vector<BroadPhaseEntry, BroadPhaseAllocator<BroadPhaseEntry>>;
    using Cells = std::unordered_map<std::uint64_t, List, std::hash<std::uint64_t>,
                                     std::equal_to<std::uint64_t>,
                                     BroadPhaseAllocator<std::pair<const std::uint64_t, List>>>;

    float cellSize_;
    BroadPhasePool pool_;  // before cells_: it outlives them
    Cells cells_{0, std::hash<std::uint64_t>(), std::equal_to<std::uint64_t>(),
                 Cells::allocator_type(&pool_)};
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
