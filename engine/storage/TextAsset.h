#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A read-only text shipped with the game, registered as a data asset and loaded by name
// (Resources::Load<TextAsset>(TextAsset::kFolder, name)).
class TextAsset : public Object {
public:
    // The resource folder that holds the game's texts (the resources' root).
    static constexpr const char* kFolder = "";

    TextAsset() = default;
    explicit TextAsset(std::string content) : text(std::move(content)) {}

    std::string text;
};

}  // namespace engine
