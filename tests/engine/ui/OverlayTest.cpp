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
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TexturePages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
        // Meshes keep calls of their own, so that the calls say who drew them.
        world->System<RenderSystem>().settings.batching.mergeSmallMeshes = false;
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
    // A plain image is white from the built-in atlas, drawn from the page it was copied into.
    const TexturePages& pages = world->System<RenderSystem>().texturePages();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(overlay[0]->texture, pages.page(0));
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

TEST_F(OverlayTest, PicturesOfDifferentTexturesShareOneCallUntilTheClipChanges) {
    // Two small pictures of their own, alternating with the built-in panel: without the shared
    // pages every picture would be a call of its own.
    auto red = std::make_unique<Texture2D>(16, 16);
    red->Fill(Color(1, 0, 0, 1));
    auto blue = std::make_unique<Texture2D>(32, 32);
    blue->Fill(Color(0, 0, 1, 1));
    std::unique_ptr<Sprite> redSprite = Sprite::Create(red.get(), {0, 0, 16, 16});
    std::unique_ptr<Sprite> blueSprite = Sprite::Create(blue.get(), {0, 0, 32, 32});
    Canvas* canvas = UIFactory::CreateCanvas();
    for (int i = 0; i < 3; ++i) {
        UIFactory::CreateImage("Panel", canvas->transform(), BuiltinSprites::RoundedRect());
        UIFactory::CreateImage("Red", canvas->transform(), redSprite.get());
        UIFactory::CreateImage("Blue", canvas->transform(), blueSprite.get());
        UIFactory::CreateText("Label", canvas->transform(), "$5", 30);
    }
    Frames(1);
    RenderSystem& render = world->System<RenderSystem>();
    auto overlay = Cmds(render.BuildFrame(), 1);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0]->texture, render.texturePages().page(0));
    // The pictures' texture points moved into the page, onto their own pixels: each of the
    // three red and three blue quads has its four corners there.
    const FrameData& f = render.lastFrame();
    const Texture2D* page = render.texturePages().page(0);
    int onRed = 0, onBlue = 0;
    for (const DynVertex& v : f.vertices) {
        if (v.mode != 0)
            continue;
        Color c = page->GetPixelBilinear(v.u, v.v);
        onRed += c == Color(1, 0, 0, 1) ? 1 : 0;
        onBlue += c == Color(0, 0, 1, 1) ? 1 : 0;
    }
    EXPECT_EQ(onRed, 12);
    EXPECT_EQ(onBlue, 12);

    // A clipped part (a scrolling list) is a call of its own, and what follows it another.
    GameObject* list = GameObject::Create("List", canvas->transform());
    list->AddComponent<RectTransform>();
    list->AddComponent<RectMask>();
    UIFactory::CreateImage("Item", list->transform(), redSprite.get());
    UIFactory::CreateImage("After", canvas->transform(), blueSprite.get());
    Frames(1);
    overlay = Cmds(render.BuildFrame(), 1);
    ASSERT_EQ(overlay.size(), 3u);
    EXPECT_TRUE(overlay[1]->scissor);
    EXPECT_FALSE(overlay[2]->scissor);

    // Without the pages, one call per change of picture.
    render.settings.batching.sharedTexturePages = false;
    EXPECT_GE(Cmds(render.BuildFrame(), 1).size(), 9u);
}

}  // namespace
