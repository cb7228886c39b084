/*
 * ScreenRectOf projects the mesh vertices under an object and keeps the extremes as a rectangle;
 * RectContains tests a dumped point against such a rectangle. Both use pixels counted from the top
 * left.
 */
#include "game/statedump/ScreenRect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace tessel {

namespace {

float Tenths(float v) {
    return std::round(v * 10.0f) / 10.0f;
}

}  // namespace

nlohmann::ordered_json ScreenRectOf(const engine::GameObject* root) {
    const engine::Camera* camera = engine::Camera::main();
    if (root == nullptr || camera == nullptr || !root->activeInHierarchy())
        return nullptr;
    // The limits start inside out, so the first projected vertex replaces all four.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool any = false;
    for (const engine::MeshRenderer* renderer :
         root->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        const engine::Mesh* mesh = renderer->mesh();
        if (mesh == nullptr || !renderer->enabled())
            continue;
        // Every corner of the model, so that the rectangle is the one its outline fills.
        for (const engine::Vector3& local : mesh->vertices) {
            engine::Vector3 world = renderer->transform()->TransformPoint(local);
            engine::Vector3 screen = camera->WorldToScreenPoint(world);
            // A vertex level with or behind the camera has no usable projection, so one such
            // vertex makes the whole result null.
            if (screen.z <= 0.0f)
                return nullptr;
            // The camera counts y from the bottom: on a screen 1000 high, 900 becomes 100.
            float y = static_cast<float>(engine::Screen::height()) - screen.y;
            left = std::min(left, screen.x);
            right = std::max(right, screen.x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            any = true;
        }
    }
    if (!any)
        return nullptr;
    return nlohmann::ordered_json::array(
        {Tenths(left), Tenths(top), Tenths(right), Tenths(bottom)});
}

// The rectangle must hold two corners, as ScreenRectOf writes them. StateDump::ScreenRect gives a
// width and a height instead. Points on an edge count as inside, and a null on either side gives
// false.
bool RectContains(const nlohmann::ordered_json& rect, const nlohmann::ordered_json& point) {
    if (!rect.is_array() || rect.size() != 4 || !point.is_array() || point.size() != 2)
        return false;
    float x = point[0].get<float>(), y = point[1].get<float>();
    return x >= rect[0].get<float>() && x <= rect[2].get<float>() && y >= rect[1].get<float>() &&
           y <= rect[3].get<float>();
}

}  // namespace tessel
