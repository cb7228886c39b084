/*
 * Keeps the toast texts of a world in the order they were recorded, packed as runs of repeats.
 * Each distinct text is stored once and runs refer to it by index: A, A, B, A is held as texts A,
 * B and runs (0, 2), (1, 1), (0, 1).
 */
#include "game/ui/ToastLog.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"

namespace tessel {

ToastLog& ToastLog::Get() {
    return Of(engine::World::Current());
}

ToastLog& ToastLog::Of(engine::World& world) {
    return world.System<ToastLog>();
}

void ToastLog::Record(const std::string& text) {
    auto known = std::find(texts_.begin(), texts_.end(), text);
    if (known == texts_.end())
        known = texts_.insert(texts_.end(), text);
    const auto index = static_cast<std::uint32_t>(known - texts_.begin());
    // A run whose count is at its maximum is followed by a new one, since one more would wrap to
    // 0.
    if (!runs_.empty() && runs_.back().text == index &&
        runs_.back().times < std::numeric_limits<std::uint32_t>::max())
        ++runs_.back().times;
    else
        runs_.push_back({index, 1});
}

std::vector<std::string> ToastLog::texts() const {
    std::vector<std::string> shown;
    // Unpacks the runs, so the result has one entry for each recorded toast.
    for (const Run& run : runs_)
        shown.insert(shown.end(), run.times, texts_[run.text]);
    return shown;
}

}  // namespace tessel
