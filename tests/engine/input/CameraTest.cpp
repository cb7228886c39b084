/*
 * Checks the camera's mapping between screen pixels and world space in both projections, and how
 * the main camera is chosen. The screen size is set first because the mapping depends on it; each
 * case then goes from a pixel into the world and back. Comparing with the view-projection matrix
 * ties picking to drawing. The last test changes tag, enabled state and active state and repeats
 * the static lookups after each change.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::ExpectNear;

namespace {

class CameraTest : public testing_support::WorldTest {
protected:
    Camera* MakeCamera(const char* name, Vector3 position, Vector3 euler) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenPointRayAndBackAgreeForBothProjections) {
    Screen::Set(1080, 1920, 420);
    // The viewport is in fractions of the screen, the screen point is in pixels from the bottom
    // left, and depth is the distance in front of the camera.
    struct Case {
        bool orthographic;
        Rect viewport;
        Vector3 screen;
        float depth;
    };
    // Pixels must lie inside their viewport: {0.5, 0.25, 0.5, 0.5} covers x 540 to 1080 and y 480
    // to 1440, which holds (700, 600).
    const Case cases[] = {
        {false, {0, 0, 1, 1}, {540, 960, 0}, 12.0f},
        {false, {0, 0, 1, 1}, {10, 1900, 0}, 3.5f},
        {false, {0.5f, 0.25f, 0.5f, 0.5f}, {700, 600, 0}, 40.0f},
        {true, {0, 0, 1, 1}, {100, 200, 0}, 7.0f},
        {true, {0.1f, 0.1f, 0.8f, 0.8f}, {1000, 1800, 0}, 25.0f},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera("cam", {3, 10, -8}, {50, 20, 5});
        cam->orthographic = c.orthographic;
        cam->rect = c.viewport;
        Ray ray = cam->ScreenPointToRay(c.screen);
        // The ray leaves from the near plane and every point on it maps back to the same pixel.
        EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
        for (float along : {1.0f, 10.0f, 100.0f}) {
            Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(along));
            EXPECT_NEAR(back.x, c.screen.x, 0.05f);
            EXPECT_NEAR(back.y, c.screen.y, 0.05f);
        }
        Vector3 world = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, c.depth});
        // The third component is the depth that was asked for, so it has to survive the round trip
        // along with the pixel.
        ExpectNear(cam->WorldToScreenPoint(world), {c.screen.x, c.screen.y, c.depth}, 0.05f);
        // The drawing matrices put the same point on the same pixel.
        Vector3 ndc = cam->viewProjectionMatrix().MultiplyPoint(world);
        // Normalized coordinates run from -1 to 1 across the camera's own rectangle, not the whole
        // screen: -1 maps to px.x and 1 to px.x + px.width.
        Rect px = cam->pixelRect();
        EXPECT_NEAR(px.x + (ndc.x + 1) * 0.5f * px.width, c.screen.x, 0.05f);
        EXPECT_NEAR(px.y + (ndc.y + 1) * 0.5f * px.height, c.screen.y, 0.05f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndCameraLooksAlongItsForward) {
    Screen::Set(1000, 2000, 420);
    Camera* cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    ExpectNear(cam->ScreenPointToRay({500, 1000, 0}).direction, {0, 0, 1}, 1e-3f);
    // A point up and to the right of the view centre shows up and to the right on screen.
    Vector3 p = cam->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(p.x, 500.0f);
    EXPECT_GT(p.y, 1000.0f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    // The top edge of the screen lies half the field of view above the axis.
    cam->fieldOfView = 90.0f;
    // Half of 90 degrees is 45, whose tangent is 1, so at depth 4 the top edge is 4 units up.
    ExpectNear(cam->ScreenToWorldPoint({500, 2000, 4}), {0, 4, 4}, 1e-3f);
    cam->orthographic = true;
    cam->orthographicSize = 3.0f;
    // The orthographic size is half the visible height. The screen is half as wide as it is high,
    // so the right edge is at 3 * 0.5 = 1.5, whatever the depth.
    ExpectNear(cam->ScreenToWorldPoint({1000, 2000, 4}), {1.5f, 3, 4}, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndAllCamerasSortByDepth) {
    Camera* first = MakeCamera("first", {}, {});
    Camera* tagged = MakeCamera("tagged", {}, {});
    first->depth = 2;
    tagged->depth = -1;
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // Depth rises along the list, so -1 comes before 2 although that camera was made second.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{tagged, first}));
    // A disabled camera drops out even with the tag, so the untagged one takes over; deactivating
    // that one's object then leaves none.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
    // Enabled again before it is destroyed, so the null below comes from the destruction and not
    // from the earlier disabling.
    tagged->SetEnabled(true);
    Object::DestroyImmediate(tagged->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
