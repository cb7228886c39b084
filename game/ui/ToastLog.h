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
    ToastLog() { runs_.reserve(256); }

    // The log of the current world.
    static ToastLog& Get();
    static ToastLog& Of(engine::World& world);

    void Record(const std::string& text);
    std::vector<std::string> texts() const;

private:
    // Each text once, and the order they were shown in as runs of one text shown again and
    // again: the game shows a handful of texts, often the same one many times in a row, so
    // recording one allocates nothing once they have all been seen.
    struct Run {
        std::uint32_t text;
        std::uint32_t times;
    };
    std::vector<std::string> texts_;
    std::vector<Run> runs_;
};

}  // namespace tessel
