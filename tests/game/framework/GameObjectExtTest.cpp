#include <gtest/gtest.h>

#include "content/Layers.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/framework/ArrayExt.h"
#include "game/framework/GameObjectExt.h"
#include "tests/game/framework/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Velmora::GameObjectExt;

class GameObjectExtTest : public testing_support::WorldTest {
protected:
    GameObjectExtTest() { content::DefineLayers(*world); }
};

TEST_F(GameObjectExtTest, SetLayerWithChildrenSkipsInactiveBranches) {
    const int grid = engine::LayerMask::NameToLayer("GridCell");
    const int ui = engine::LayerMask::NameToLayer("UI");
    for (bool includeChildren : {false, true}) {
        GameObject* root = GameObject::Create("root");
        GameObject* active = GameObject::Create("active", root->transform());
        GameObject* grandchild = GameObject::Create("grandchild", active->transform());
        GameObject* inactive = GameObject::Create("inactive", root->transform());
        GameObject* underInactive = GameObject::Create("underInactive", inactive->transform());
        inactive->SetActive(false);
        for (GameObject* o : {root, active, grandchild, inactive, underInactive})
            o->SetLayer(ui);

        GameObjectExt::SetLayer(root, "GridCell", includeChildren);

        EXPECT_EQ(root->layer(), grid);
        EXPECT_EQ(active->layer(), includeChildren ? grid : ui);
        EXPECT_EQ(grandchild->layer(), includeChildren ? grid : ui);
        EXPECT_EQ(inactive->layer(), ui);
        EXPECT_EQ(underInactive->layer(), ui);
    }
}

TEST_F(GameObjectExtTest, SetLayerWithAnUnknownNameLogsAndChangesNothing) {
    GameObject* object = GameObject::Create("object");
    object->SetLayer(5);
    testing_util::LogCapture log;
    GameObjectExt::SetLayer(object, "NoSuchLayer", true);
    EXPECT_EQ(object->layer(), 5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("NoSuchLayer"), std::string::npos);
    GameObjectExt::SetLayer(nullptr, "UI");  // skipped
}

TEST_F(GameObjectExtTest, DestroyAllChildDestroysAtOnce) {
    GameObject* parent = GameObject::Create("parent");
    engine::Ref<GameObject> children[3];
    for (auto& child : children)
        child = GameObject::Create("child", parent->transform());
    GameObjectExt::DestroyAllChild(parent);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    for (auto& child : children)
        EXPECT_FALSE(child);

    GameObject* lonely = GameObject::Create("lonely");
    GameObjectExt::DestroyAllChild(lonely);
    EXPECT_TRUE(lonely->IsAlive());
    EXPECT_EQ(lonely->transform()->childCount(), 0);
}

TEST_F(GameObjectExtTest, GetChildAndSetParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* first = GameObject::Create("first", parent->transform());
    GameObject* second = GameObject::Create("second", parent->transform());
    EXPECT_EQ(GameObjectExt::GetChild(parent, 1), second);
    {
        testing_util::LogCapture log;
        EXPECT_EQ(GameObjectExt::GetChild(parent, 2), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }

    GameObject* loose = GameObject::Create("loose");
    loose->transform()->SetPosition(Vector3(3, 4, 5));
    GameObjectExt::SetParent(loose, first->transform());
    EXPECT_EQ(loose->transform()->parent(), first->transform());
    EXPECT_EQ(loose->transform()->position(), Vector3(3, 4, 5));
    GameObjectExt::SetParent(loose, nullptr);
    EXPECT_EQ(loose->transform()->parent(), nullptr);
    EXPECT_EQ(loose->transform()->position(), Vector3(3, 4, 5));
}

TEST_F(GameObjectExtTest, SetActiveElementsSkipsMissingObjects) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    std::vector<GameObject*> objects = {a, nullptr, b};
    Velmora::ArrayExt::SetActiveElements(objects, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    Velmora::ArrayExt::SetActiveElements(objects, true);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(GameObjectExtTest, Set3DObjectToUIPutsTheObjectWhereTheCameraSeesIt) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.0f;

    GameObject* canvas = GameObject::Create("canvas");
    canvas->transform()->SetPosition(Vector3(0, 0, 50));
    GameObject* coin = GameObject::Create("coin");
    coin->transform()->SetPosition(Vector3(2, -3, 20));
    coin->transform()->SetLocalScale(Vector3(4, 4, 4));

    Vector3 screen = camera->WorldToScreenPoint(coin->transform()->position());
    Velmora::TransformExt::Set3DObjectToUI(coin->transform(), nullptr, canvas->transform(),
                                           Vector3(0.5f, 0.5f, 0.5f));

    EXPECT_EQ(coin->transform()->parent(), canvas->transform());
    EXPECT_EQ(coin->layer(), engine::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(coin->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    Vector3 placed = coin->transform()->position();
    EXPECT_NEAR(placed.x, screen.x, 1e-3f);
    EXPECT_NEAR(placed.y, screen.y, 1e-3f);
    EXPECT_NEAR(placed.z, 50.0f, 1e-3f);

    // Seen through an interface camera like the world camera, the object keeps its x and y.
    GameObject* uiCameraObject = GameObject::Create("UI Camera");
    auto* uiCamera = uiCameraObject->AddComponent<engine::Camera>();
    uiCamera->orthographic = true;
    uiCamera->orthographicSize = 10.0f;
    GameObject* gem = GameObject::Create("gem");
    gem->transform()->SetPosition(Vector3(2, -3, 20));
    Velmora::TransformExt::Set3DObjectToUI(gem->transform(), uiCamera, canvas->transform(),
                                           Vector3(1, 1, 1));
    placed = gem->transform()->position();
    EXPECT_NEAR(placed.x, 2.0f, 1e-3f);
    EXPECT_NEAR(placed.y, -3.0f, 1e-3f);
    EXPECT_NEAR(placed.z, 50.0f, 1e-3f);
}

}  // namespace
