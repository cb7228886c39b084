/*
 * Sorts colliders into hashed cells so that a query looks only at those near its box. Place turns
 * a box into a cell range, lists the collider in each cell of it, and records the range in the
 * caller's proxy; Remove reads that record to find the entries again, so the proxy must stay
 * unchanged between calls. Cell lists draw their memory from the pool, which recycles blocks by
 * size class.
 */
#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A collider covering more cells than this is kept aside instead.
constexpr long long kMaxCellsPerCollider = 512;
// Keeps v + (1 << 20) in Key between 1 and 2097151, which fits the 21 bits each axis gets.
constexpr int kCoordinateLimit = (1 << 20) - 1;
// A new cell starts with room for this many colliders, so that a cell filling up in play
// seldom has to grow.
constexpr std::size_t kCellReserved = 8;

template <class List>
void Add(List& list, Collider* c, const Bounds& bounds, bool trigger) {
    if (list.capacity() == 0)
        list.reserve(kCellReserved);
    list.push_back({c, bounds, trigger});
}

template <class List>
void SetBounds(List& list, const Collider* c, const Bounds& bounds) {
    for (BroadPhaseEntry& e : list) {
        if (e.collider == c) {
            e.bounds = bounds;
            return;
        }
    }
}
}  // namespace

// Rounds up to a power-of-two class: 100 bytes give k = 3, a block of 16 << 3 = 128.
std::size_t BroadPhasePool::ClassOf(std::size_t bytes) {
    std::size_t k = 0;
    while ((kSmallest << k) < bytes)
        ++k;
    return k;
}

void* BroadPhasePool::Allocate(std::size_t bytes) {
    const std::size_t k = ClassOf(bytes);
    if (k >= kClasses)
        return ::operator new(bytes);
    // A free block stores the pointer to the next free one in its own first bytes.
    if (void* block = free_[k]) {
        free_[k] = *static_cast<void**>(block);
        return block;
    }
    const std::size_t size = kSmallest << k;
    // chunkUsed_ starts at kChunkBytes, so the first request lands here too, before chunks_.back()
    // is read.
    if (chunkUsed_ + size > kChunkBytes) {
        chunks_.push_back(std::make_unique<std::byte[]>(kChunkBytes));
        chunkUsed_ = 0;
    }
    void* block = chunks_.back().get() + chunkUsed_;
    chunkUsed_ += size;
    return block;
}

void BroadPhasePool::Release(void* block, std::size_t bytes) {
    if (block == nullptr)
        return;
    // The class is worked out afresh, so bytes must be the size passed to Allocate, or the block
    // joins the wrong list.
    const std::size_t k = ClassOf(bytes);
    if (k >= kClasses) {
        ::operator delete(block);
        return;
    }
    *static_cast<void**>(block) = free_[k];
    free_[k] = block;
}

std::uint64_t BroadPhaseGrid::Key(int x, int y, int z) {
    auto part = [](int v) {
        return static_cast<std::uint64_t>(v + (1 << 20)) & ((std::uint64_t{1} << 21) - 1);
    };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

// With 2-unit cells, an extent from -1 to 3 covers cells -1 to 1. Comparisons with NaN are false,
// so a NaN extent spans the whole axis.
void BroadPhaseGrid::CellRange(const Bounds& b, int lo[3], int hi[3]) const {
    Vector3 mn = b.min(), mx = b.max();
    for (int i = 0; i < 3; ++i) {
        float a = std::floor(mn[i] / cellSize_), z = std::floor(mx[i] / cellSize_);
        float limit = static_cast<float>(kCoordinateLimit);
        // Far-away or broken (NaN) boxes clamp to the edge of the grid.
        lo[i] = static_cast<int>(a >= -limit ? std::min(a, limit) : -limit);
        hi[i] = static_cast<int>(z <= limit ? std::max(z, -limit) : limit);
        if (hi[i] < lo[i])
            hi[i] = lo[i];
    }
}

// The widest range has 2^21 - 1 cells per axis, and its cube still fits in a long long.
long long BroadPhaseGrid::CellCount(const int lo[3], const int hi[3]) {
    long long n = 1;
    for (int i = 0; i < 3; ++i)
        n *= static_cast<long long>(hi[i] - lo[i] + 1);
    return n;
}

void BroadPhaseGrid::Place(Collider* c, const Bounds& bounds, bool trigger,
                           BroadPhaseProxy& proxy) {
    int lo[3], hi[3];
    CellRange(bounds, lo, hi);
    bool oversized = CellCount(lo, hi) > kMaxCellsPerCollider;
    // Oversized colliders sit in no cell, so their range need not match. 8 x 8 x 8 = 512 cells
    // still go in the grid; 9 x 8 x 8 = 576 do not.
    if (proxy.inGrid && proxy.oversized == oversized && proxy.trigger == trigger &&
        (oversized || (std::equal(lo, lo + 3, proxy.lo) && std::equal(hi, hi + 3, proxy.hi)))) {
        // The same cells: only the box its entries carry changes.
        if (oversized) {
            SetBounds(oversized_, c, bounds);
            return;
        }
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z) {
                    auto it = cells_.find(Key(x, y, z));
                    if (it != cells_.end())
                        SetBounds(it->second, c, bounds);
                }
        return;
    }
    // Must come before the proxy is overwritten, since Remove finds the old entries through the
    // old range.
    Remove(c, proxy);
    proxy.inGrid = true;
    proxy.oversized = oversized;
    proxy.trigger = trigger;
    std::copy(lo, lo + 3, proxy.lo);
    std::copy(hi, hi + 3, proxy.hi);
    if (oversized) {
        oversized_.push_back({c, bounds, trigger});
        return;
    }
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z)
                Add(cells_
                        .try_emplace(Key(x, y, z),
                                     List(BroadPhaseAllocator<BroadPhaseEntry>(&pool_)))
                        .first->second,
                    c, bounds, trigger);
}

void BroadPhaseGrid::Remove(Collider* c, BroadPhaseProxy& proxy) {
    if (!proxy.inGrid)
        return;
    // The last entry fills the gap, so removal does not keep a list's order. An emptied cell stays
    // in cells_ with its capacity for the next collider.
    auto drop = [c](auto& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [c](const BroadPhaseEntry& e) { return e.collider == c; });
        if (it == list.end())
            return;
        *it = list.back();
        list.pop_back();
    };
    if (proxy.oversized) {
        drop(oversized_);
    } else {
        for (int x = proxy.lo[0]; x <= proxy.hi[0]; ++x)
            for (int y = proxy.lo[1]; y <= proxy.hi[1]; ++y)
                for (int z = proxy.lo[2]; z <= proxy.hi[2]; ++z) {
                    auto it = cells_.find(Key(x, y, z));
                    if (it != cells_.end())
                        drop(it->second);
                }
    }
    proxy.inGrid = false;
}

}  // namespace engine
