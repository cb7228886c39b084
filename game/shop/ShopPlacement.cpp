/*
 * Turns a pixel rectangle of the canvas into a world position, rotation and scale for the table,
 * using the camera's vertical field of view.
 */
#include "game/shop/ShopPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Rect.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessel {

void ShopPlacement::Place() {
    engine::Camera* camera = viewCamera.get();
    engine::RectTransform* place = area.get();
    if (camera == nullptr || place == nullptr || designWidth <= 0.0f || designHeight <= 0.0f)
        return;
    engine::Rect box = engine::RectTransformUtility::ScreenRect(place);
    int screenHeight = engine::Screen::height();
    if (screenHeight <= 0 || box.width <= 0.0f || box.height <= 0.0f)
        return;
    // Height in units of the view slice at `depth`: a 60 degree view at depth 2 is about 2.31
    // units high.
    float viewHeight = 2.0f * depth * std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    float unitsPerPixel = viewHeight / static_cast<float>(screenHeight);
    // The smaller ratio makes both sides fit: a 1080 by 300 pixel box gives min(100, 120) = 100
    // pixels per design unit.
    float scale = std::min(box.width / designWidth, box.height / designHeight) * unitsPerPixel;
    engine::Vector3 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f, depth};
    transform()->SetPositionAndRotation(camera->ScreenToWorldPoint(centre),
                                        camera->transform()->rotation());
    // Only the local scale can be set, so the parent's world scale is divided out first.
    engine::Vector3 parentScale = transform()->parent() != nullptr
                                      ? transform()->parent()->lossyScale()
                                      : engine::Vector3::one();
    transform()->SetLocalScale(
        {scale / parentScale.x, scale / parentScale.y, scale / parentScale.z});
}

}  // namespace tessel
