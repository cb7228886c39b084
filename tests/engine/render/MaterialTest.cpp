/*
 * Checks that materials store named properties, that renderers can vary a material without
 * touching the shared one, and that built meshes have consistent geometry. A renderer varies its
 * look in two ways: material() makes a private copy on demand, and a property block overrides
 * values for that renderer alone. The mesh tests recompute facing from the triangles themselves
 * and check that bounds and normals agree with the vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

TEST(MaterialTest, NamedColoursHaveDefaultsAndReadBackWhatWasSet) {
    Material m("Field");
    EXPECT_EQ(m.GetColor("_Color"), Color::white());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::black());
    // A colour that was never set reads as clear, which could also be a stored value; HasProperty
    // tells the two apart.
    EXPECT_EQ(m.GetColor("_Tint"), Color::clear());
    EXPECT_FALSE(m.HasProperty("_Tint"));

    m.SetColor("_EmissionColor", Color(0.2f, 0.3f, 0.4f));
    m.SetColor("_Tint", Color::red());
    // The form without a name writes the same value as _Color, so GetColor and color() must both
    // see it.
    m.SetColor(Color::green());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetColor("_Tint"), Color::red());
    EXPECT_EQ(m.GetColor("_Color"), Color::green());
    EXPECT_EQ(m.color(), Color::green());
    EXPECT_TRUE(m.HasProperty("_Tint"));

    m.SetTextureScale("_MainTex", {3, 0.1f});
    EXPECT_EQ(m.mainTextureScale(), Vector2(3, 0.1f));
    m.EnableKeyword("_EMISSION");
    // Enabling twice keeps one entry, so a single DisableKeyword is enough to turn it off.
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.shaderKeywords().size(), 1u);
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(MaterialTest, CloneIsIndependent) {
    Material m("Field", Shading::Unlit, BlendMode::Transparent);
    m.SetColor("_EmissionColor", Color::blue());
    auto copy = m.Clone();
    EXPECT_EQ(copy->name(), "Field (Instance)");
    EXPECT_EQ(copy->shading, Shading::Unlit);
    EXPECT_EQ(copy->blendMode, BlendMode::Transparent);
    EXPECT_EQ(copy->GetColor("_EmissionColor"), Color::blue());
    // Changing the copy after cloning shows that the property values were copied and are not
    // shared with the source.
    copy->SetColor("_EmissionColor", Color::red());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::blue());
}

class RendererMaterialTest : public testing_support::WorldTest {};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyTheSharedOneNeverSees) {
    Material shared("Shared");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(&shared);
    rb->SetSharedMaterial(&shared);

    // The first call makes the private copy and later calls return that same object, so a colour
    // set through the pointer stays in effect for this renderer.
    Material* own = ra->material();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(ra->material(), own);  // made once
    own->SetColor(Color::red());
    EXPECT_EQ(shared.color(), Color::white());
    EXPECT_EQ(rb->sharedMaterial(), &shared);

    // Setting a material again drops the copy.
    ra->SetMaterial(&shared);
    EXPECT_FALSE(ra->hasOwnMaterial());
}

TEST_F(RendererMaterialTest, PropertyBlocksOverridePerRenderer) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<MeshRenderer>();
    EXPECT_FALSE(r->HasPropertyBlock());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::yellow());
    block.SetFloat("_Glow", 0.5f);
    r->SetPropertyBlock(block);
    MaterialPropertyBlock back;
    r->GetPropertyBlock(back);
    EXPECT_EQ(back.GetColor("_Color"), Color::yellow());
    EXPECT_FLOAT_EQ(back.GetFloat("_Glow"), 0.5f);
    // mainColor returns a pointer that is null when the block sets no such colour, so it is
    // checked before being read. The null emissionColor below shows an override that is absent.
    ASSERT_NE(r->propertyBlock()->mainColor(), nullptr);
    EXPECT_EQ(*r->propertyBlock()->mainColor(), Color::yellow());
    EXPECT_EQ(r->propertyBlock()->emissionColor(), nullptr);
    block.Clear();
    // Setting an empty block counts as removing it, so HasPropertyBlock turns false again.
    r->SetPropertyBlock(block);
    EXPECT_FALSE(r->HasPropertyBlock());
}

// Every triangle of the built solids faces away from the solid's centre (the front side that
// rays and colliders use).
TEST(MeshBuilderTest, SolidsFaceOutwards) {
    struct Case {
        const char* name;
        std::unique_ptr<Mesh> mesh;
        Vector3 center;
    };
    MeshBuilder b;
    // The frustum stands on y = 0 and is 2 high, so its centre is (0, 1, 0), while the primitives
    // are centred on the origin.
    b.AddFrustum({0, 0, 0}, 1.0f, 0.5f, 2.0f, 6);
    Case cases[] = {{"cube", MeshPrimitives::Cube({2, 1, 3}), {0, 0, 0}},
                    {"sphere", MeshPrimitives::Sphere(1.0f, 2), {0, 0, 0}},
                    {"cylinder", MeshPrimitives::Cylinder(0.5f, 2.0f, 8), {0, 0, 0}},
                    {"frustum", b.Build(), {0, 1, 0}}};
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        // Without triangles the loop would check nothing and the case would pass.
        ASSERT_GT(m.triangleCount(), 0) << c.name;
        for (int t = 0; t < m.triangleCount(); ++t) {
            Vector3 a = m.vertices[m.triangles[3 * t]];
            Vector3 bb = m.vertices[m.triangles[3 * t + 1]];
            Vector3 cc = m.vertices[m.triangles[3 * t + 2]];
            // The normal comes from the order of the corners, not from the stored normals. For
            // corners (0,0,1), (1,0,1), (0,1,1) it is (0,0,1), and its dot product with the
            // centroid is 1; swapping the last two corners gives -1. A triangle of no area gives 0
            // and fails too.
            Vector3 n = Vector3::Cross(bb - a, cc - a);
            Vector3 centroid = (a + bb + cc) * (1.0f / 3.0f);
            EXPECT_GT(Vector3::Dot(n, centroid - c.center), 0.0f) << c.name << " triangle " << t;
        }
    }
}

TEST(MeshBuilderTest, BoundsAndNormalsFollowTheVertices) {
    auto cube = MeshPrimitives::Cube({2, 4, 6});
    EXPECT_EQ(cube->bounds().center, Vector3(0, 0, 0));
    EXPECT_EQ(cube->bounds().size(), Vector3(2, 4, 6));
    cube->RecalculateNormals();
    ASSERT_EQ(cube->normals.size(), cube->vertices.size());
    for (std::size_t i = 0; i < cube->vertices.size(); ++i) {
        // Flat faces, one triangle per vertex: the normal is an axis pointing out.
        Vector3 n = cube->normals[i];
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
        // At the corner (1, 2, 3) the outward normals (1,0,0), (0,1,0) and (0,0,1) give 1, 2 and
        // 3; an inward one would give a negative number.
        EXPECT_GT(Vector3::Dot(n, cube->vertices[i]), 0.0f);
    }
    cube->vertices.push_back({10, 0, 0});
    // The vertices are edited directly, so the mesh has to be told before its bounds are read
    // again. The largest x then goes from 1 to 10.
    cube->MarkModified();
    EXPECT_FLOAT_EQ(cube->bounds().max().x, 10.0f);
}

}  // namespace
