#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Which pass draws what: world labels with the cameras, canvas content (meshes placed inside it
// included) in the screen overlay after them, in hierarchy order.
class OverlayTest : public testing_support::WorldTest {
protected:
    OverlayTest() {
        Screen::Set(1080, 1920, 160);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        coin = MeshPrimitives::Cylinder(0.5f, 0.1f, 12);
    }

    std::vector<const DrawCmd*> Cmds(const FrameData& f, int pass) {
        std::vector<const DrawCmd*> out;
        for (int i = f.passes[pass].firstCmd; i < f.passes[pass].firstCmd + f.passes[pass].cmdCount;
             ++i)
            out.push_back(&f.cmds[i]);
        return out;
    }

    std::unique_ptr<Mesh> coin;
};

TEST_F(OverlayTest, WorldLabelsDrawWithTheCameraAndCanvasContentAfterIt) {
    // A price label in the world, scaled down to world size.
    Text* price = UIFactory::CreateText("Price", nullptr, "$2500", 36);
    price->gameObject()->SetLayer(0);
    price->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});

    Canvas* canvas = UIFactory::CreateCanvas();
    UIFactory::CreateImage("Panel", canvas->transform());
    // A coin moved onto the canvas: drawn by the overlay above the panel, not by the camera.
    GameObject* c = GameObject::Create("Coin", canvas->transform());
    c->SetLayer(LayerMask::NameToLayer("UI"));
    auto* r = c->AddComponent<MeshRenderer>();
    r->SetMesh(coin.get());
    c->transform()->SetLocalScale({80, 80, 80});
    UIFactory::CreateText("Money", canvas->transform(), "$12", 48);
    Frames(1);

    const FrameData& f = world->System<RenderSystem>().BuildFrame();
    ASSERT_EQ(f.passes.size(), 2u);
    auto worldCmds = Cmds(f, 0);
    ASSERT_EQ(worldCmds.size(), 1u);
    EXPECT_EQ(worldCmds[0]->kind, DrawKind::Dynamic);
    EXPECT_NE(worldCmds[0]->fontAtlas, nullptr);
    EXPECT_TRUE(worldCmds[0]->depthTest);

    auto overlay = Cmds(f, 1);
    ASSERT_EQ(overlay.size(), 3u);  // panel, coin, money text: hierarchy order
    EXPECT_EQ(overlay[0]->kind, DrawKind::Dynamic);
    EXPECT_EQ(overlay[0]->texture, BuiltinSprites::Atlas());  // a plain image is white from it
    EXPECT_FALSE(overlay[0]->depthTest);
    EXPECT_EQ(overlay[1]->kind, DrawKind::Mesh);
    EXPECT_EQ(overlay[1]->mesh, coin.get());
    EXPECT_EQ(overlay[2]->kind, DrawKind::Dynamic);
    EXPECT_NE(overlay[2]->fontAtlas, nullptr);
    EXPECT_TRUE(f.passes[1].clearDepth);
    EXPECT_FALSE(f.passes[1].clearColor);

    // Without a canvas above it, the coin is the camera's again.
    c->transform()->SetParent(nullptr);
    c->transform()->SetPosition({0, 0, 0});
    c->transform()->SetLocalScale({1, 1, 1});
    const FrameData& g = world->System<RenderSystem>().BuildFrame();
    bool cameraDrawsCoin = false;
    for (const DrawCmd* cmd : Cmds(g, 0))
        cameraDrawsCoin = cameraDrawsCoin || cmd->mesh == coin.get();
    EXPECT_TRUE(cameraDrawsCoin);
}

TEST_F(OverlayTest, ImagesAndTextsOfOneAtlasShareOneCall) {
    Canvas* canvas = UIFactory::CreateCanvas();
    for (int i = 0; i < 10; ++i) {
        Image* img =
            UIFactory::CreateImage("Slot", canvas->transform(), BuiltinSprites::RoundedRect());
        UIFactory::CreateText("Price", img->transform(), "$5", 30);
    }
    Frames(1);
    const FrameData& f = world->System<RenderSystem>().BuildFrame();
    auto overlay = Cmds(f, 1);
    EXPECT_EQ(overlay.size(), 1u);
}

}  // namespace
