#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace tessel {

// The screen rectangle that the outlines of the shown meshes under `root` cover through the main
// camera, as [left, top, right, bottom] in script pixels (origin top left, tenths), or null when
// nothing under it is shown or it is behind the camera. For the state dump.
nlohmann::ordered_json ScreenRectOf(const engine::GameObject* root);

// Whether a screen point of the dump ([x, y]) lies inside such a rectangle.
bool RectContains(const nlohmann::ordered_json& rect, const nlohmann::ordered_json& point);

}  // namespace tessel
