#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

namespace tessel {

// The toast texts shown so far in this run, oldest first (kept across scene reloads): what the
// player was told, for the state dump and the tests.
class ToastLog : public engine::WorldSystem {
public:
    ToastLog() { order_.reserve(1024); }

    // The log of the current world.
    static ToastLog& Get();
    static ToastLog& Of(engine::World& world);

    void Record(const std::string& text);
    std::vector<std::string> texts() const;

private:
    // Each text once, and the order they were shown in: the game shows a handful of texts
    // again and again, so recording one allocates nothing once they have all been seen.
    std::vector<std::string> texts_;
    std::vector<std::uint32_t> order_;
};

}  // namespace tessel
