#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace tessel {

// Keeps the shop table over its place on the screen: the object (built `designWidth` by
// `designHeight` units, facing the camera) stands `depth` units in front of `viewCamera`,
// centred on `area` (an element of the screen canvas) and scaled to fit inside it. The table
// follows the area when the banner strip moves it and the camera when it pans.
class ShopPlacement : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::RectTransform> area;
    float depth = 2.0f;
    float designWidth = 10.8f;
    float designHeight = 2.5f;

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();
};

}  // namespace tessel
