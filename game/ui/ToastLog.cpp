#include "game/ui/ToastLog.h"

#include <algorithm>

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
    order_.push_back(static_cast<std::uint32_t>(known - texts_.begin()));
}

std::vector<std::string> ToastLog::texts() const {
    std::vector<std::string> shown;
    shown.reserve(order_.size());
    for (std::uint32_t index : order_)
        shown.push_back(texts_[index]);
    return shown;
}

}  // namespace tessel
