#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// The frame leaves out what is outside a camera's view without asking its renderer; whatever
// brings a thing into view (its placement, its parent's, a new parent, a new or edited mesh)
// draws it in the very next frame, and whatever takes it out of view leaves it out.
class CullingTest : public testing_support::WorldTest {
protected:
    CullingTest() {
        world->System<RenderSystem>().settings.batching.mergeSmallMeshes = false;
        GameObject* go = GameObject::Create("Cam");
        go->transform()->SetPosition({0, 0, -20});
        go->AddComponent<Camera>()->cullingMask = LayerMask::Everything;
        cube = MeshPrimitives::Cube();
        material = std::make_unique<Material>("Opaque");
    }

    MeshRenderer* Place(Vector3 position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Thing", parent);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(cube.get());
        r->SetSharedMaterial(material.get());
        return r;
    }

    // Copies of meshes drawn in the camera's pass.
    int Drawn() {
        const FrameData& f = world->System<RenderSystem>().BuildFrame();
        return f.stats.instances;
    }

    std::unique_ptr<Mesh> cube;
    std::unique_ptr<Material> material;
};

TEST_F(CullingTest, WhatComesIntoViewIsDrawnInTheNextFrame) {
    struct Case {
        std::string name;
        std::function<void(MeshRenderer*, std::unique_ptr<Mesh>& spare, Transform* here)> change;
    };
    const Vector3 away{500, 0, 0};
    const std::vector<Case> cases = {
        {"moved",
         [](MeshRenderer* r, std::unique_ptr<Mesh>&, Transform*) {
             r->transform()->SetPosition({1, 0, 0});
         }},
        {"its parent moved",
         [](MeshRenderer* r, std::unique_ptr<Mesh>&, Transform*) {
             r->transform()->parent()->SetPosition(r->transform()->parent()->position() -
                                                   Vector3{500, 0, 0});
         }},
        {"put under a parent in view",
         [](MeshRenderer* r, std::unique_ptr<Mesh>&, Transform* here) {
             r->transform()->SetParent(here, false);
             r->transform()->SetLocalPosition({0, 0, 0});
         }},
        {"grown until it reaches the view",
         [](MeshRenderer* r, std::unique_ptr<Mesh>&, Transform*) {
             r->transform()->SetLocalScale({1000, 1, 1});
         }},
        {"given a mesh that reaches the view",
         [](MeshRenderer* r, std::unique_ptr<Mesh>& spare, Transform*) {
             spare = MeshPrimitives::Cube({1000, 1, 1});
             r->SetMesh(spare.get());
         }},
        {"its mesh edited to reach the view",
         [](MeshRenderer* r, std::unique_ptr<Mesh>&, Transform*) {
             Mesh* m = r->mesh();
             for (Vector3& v : m->vertices)
                 v.x -= 500;
             m->MarkModified();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* here = GameObject::Create("Here");
        GameObject* holder = GameObject::Create("Holder");
        holder->transform()->SetPosition(away);
        MeshRenderer* r = Place(away, holder->transform());
        // A mesh of its own, so that editing it touches nothing else, given while the thing
        // is put away (as pooled things are) and drawn once it is back.
        auto own = MeshPrimitives::Cube();
        r->gameObject()->SetActive(false);
        r->SetMesh(own.get());
        r->gameObject()->SetActive(true);
        std::unique_ptr<Mesh> spare;
        EXPECT_EQ(Drawn(), 0);
        c.change(r, spare, here->transform());
        EXPECT_EQ(Drawn(), 1);
        Object::DestroyImmediate(r->gameObject());
        Object::DestroyImmediate(holder);
        Object::DestroyImmediate(here);
        EXPECT_EQ(Drawn(), 0);
    }
}

TEST_F(CullingTest, WhatLeavesTheViewOrLosesItsMeshIsLeftOut) {
    struct Case {
        std::string name;
        std::function<void(MeshRenderer*, std::unique_ptr<Mesh>&)> change;
    };
    const std::vector<Case> cases = {
        {"moved away",
         [](MeshRenderer* r, std::unique_ptr<Mesh>&) {
             r->transform()->SetPosition({0, 0, -40});  // behind the camera
         }},
        {"its mesh destroyed", [](MeshRenderer*, std::unique_ptr<Mesh>& own) { own.reset(); }},
        {"its mesh emptied",
         [](MeshRenderer*, std::unique_ptr<Mesh>& own) {
             own->Clear();
             own->MarkModified();
         }},
        {"given no mesh", [](MeshRenderer* r, std::unique_ptr<Mesh>&) { r->SetMesh(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* r = Place({0, 0, 0});
        auto own = MeshPrimitives::Cube();
        r->SetMesh(own.get());
        EXPECT_EQ(Drawn(), 1);
        c.change(r, own);
        EXPECT_EQ(Drawn(), 0);
        Object::DestroyImmediate(r->gameObject());
    }
}

// Among thousands of renderers, the ones in view draw in the order they came in, whatever
// came and went before them, and one out of view that changes its mesh is still found.
TEST_F(CullingTest, RenderersInViewKeepTheirOrderAmongManyOutOfIt) {
    auto sphere = MeshPrimitives::Sphere();
    auto wide = MeshPrimitives::Cube({2000, 1, 1});
    std::vector<MeshRenderer*> far;
    for (int i = 0; i < 3000; ++i)
        far.push_back(Place({600.0f + static_cast<float>(i % 50), 0, 0}));
    MeshRenderer* a = Place({-1, 0, 0});
    a->SetMesh(sphere.get());
    Place({1, 0, 0});
    for (std::size_t i = 0; i < far.size(); i += 3)
        Object::DestroyImmediate(far[i]->gameObject());
    auto meshes = [this] {
        const FrameData& f = world->System<RenderSystem>().BuildFrame();
        std::vector<const Mesh*> out;
        for (const DrawCmd& c : f.cmds)
            for (int i = 0; i < c.instanceCount; ++i)
                out.push_back(c.mesh);
        return out;
    };
    EXPECT_EQ(meshes(), (std::vector<const Mesh*>{sphere.get(), cube.get()}));
    // Back in after everything else: drawn last.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(meshes(), (std::vector<const Mesh*>{cube.get(), sphere.get()}));
    // A far one near the end of the list, given a mesh that reaches the view: it came in before
    // the two near ones.
    far[far.size() - 2]->SetMesh(wide.get());
    EXPECT_EQ(meshes(), (std::vector<const Mesh*>{wide.get(), cube.get(), sphere.get()}));
}

}  // namespace
