/*
 * Checks the registered content through the four managers that hand it out: field pieces,
 * materials, plant looks and icons, and particle effects. The fixture registers the content and
 * then looks the managers up, so a test body starts with the pointers already filled in. Loops
 * over the enums ask for each kind in turn and compare the result with the shape table, the grid
 * or the enum's own name. Two tests also build a bare PrefabManager of their own, to see what it
 * does with no entries or with hand-written ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/ShapeTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/farming/MillController.h"
#include "game/farming/PlantCollectable.h"
#include "game/farming/PlantController.h"
#include "game/fields/FieldController.h"
#include "game/fields/FieldTri.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/framework/OrrinUtil.h"
#include "game/framework/ParticleManager.h"
#include "game/framework/PrefabManager.h"
#include "game/framework/SpriteManager.h"
#include "game/grid/TriGrid.h"
#include "game/shop/FieldBuyButton.h"
#include "tests/support/TestWorld.h"

using namespace tessel;
namespace TriGrid = tessel::TriGrid;

namespace {

class CatalogueContentTest : public testing_support::WorldTest {
protected:
    CatalogueContentTest() {
        // Registration comes before the lookups. gtest constructs the fixture anew for each test,
        // so both steps are repeated every time.
        content::RegisterContent(*world);
        prefabs = Velmora::FindManager<Velmora::PrefabManager>();
        materials = Velmora::FindManager<Velmora::MaterialManager>();
        particles = Velmora::FindManager<Velmora::ParticleManager>();
        sprites = Velmora::FindManager<Velmora::SpriteManager>();
    }

    // Borrowed pointers: the fixture never deletes them. Tests that assert them first end with a
    // plain failure instead of dereferencing null.
    Velmora::PrefabManager* prefabs = nullptr;
    Velmora::MaterialManager* materials = nullptr;
    Velmora::ParticleManager* particles = nullptr;
    Velmora::SpriteManager* sprites = nullptr;
};

TEST_F(CatalogueContentTest, EveryShapeHasATemplateWhoseTrianglesCoverCellsOfTheirDirection) {
    ASSERT_NE(prefabs, nullptr);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // GetMask gives a set of bits, not a layer number, and is compared below with each triangle's
    // gridLayer.
    int gridMask = engine::LayerMask::GetMask({"GridCell"});
    // The bound is inclusive, so DotR itself is checked. FieldShape::None has no template, so it
    // has to lie outside this range for the loop to pass.
    for (int value = 0; value <= static_cast<int>(FieldShape::DotR); ++value) {
        auto shape = static_cast<FieldShape>(value);
        SCOPED_TRACE(std::string(EnumName(shape)));
        const content::ShapeEntry* entry = content::FindShape(shape);
        ASSERT_NE(entry, nullptr);

        engine::GameObject* piece = prefabs->GetField(shape, holder->transform());
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->transform()->parent(), holder->transform());
        auto* field = piece->GetComponent<FieldController>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->shape, shape);
        ASSERT_NE(field->FieldMeshRenderer(), nullptr);
        EXPECT_NE(field->FieldMeshRenderer()->mesh(), nullptr);
        // Compares pointers: the piece has to share the manager's own default material, not carry
        // an equal copy.
        EXPECT_EQ(field->FieldMeshRenderer()->sharedMaterial(), materials->DefaultFieldMat());

        // Put the origin on the centre of a cell of the anchor's direction, far from the lattice's
        // origin: every triangle must then sit on the centre of a cell of its own direction, and
        // the cells must be the table's.
        TriCoord anchorCell{12 + (entry->triangles[0].direction == TriDirection::Up ? 0 : 1), 8};
        // An Up anchor uses cell (12, 8), any other (13, 8); the one step in x switches to a cell
        // of the other direction.
        piece->transform()->SetPosition(TriGrid::CellCentre(anchorCell));
        std::vector<FieldTri*> tris = piece->GetComponentsInChildren<FieldTri>(true);
        ASSERT_EQ(tris.size(), entry->triangles.size());
        // Triangles are paired with table entries by index, so a template has to create its
        // children in the table's order. With the anchor at (12, 8), an entry with dx 1 and dy 0
        // must land in cell (13, 8).
        for (std::size_t i = 0; i < tris.size(); ++i) {
            engine::Vector3 at = tris[i]->transform()->position();
            TriCoord cell = TriGrid::CellAt(at);
            EXPECT_EQ(cell.x - anchorCell.x, entry->triangles[i].dx);
            EXPECT_EQ(cell.y - anchorCell.y, entry->triangles[i].dy);
            // CellAt alone would accept a point anywhere inside the cell; this distance pins the
            // triangle to the centre, with room only for rounding.
            EXPECT_NEAR((TriGrid::CellCentre(cell) - at).magnitude(), 0.0f, 1e-4f);
            EXPECT_EQ(tris[i]->direction, TriGrid::DirectionAt(cell));
            EXPECT_EQ(tris[i]->gridLayer, gridMask);
        }
        // One plant spot per triangle, each with a place for its growth looks and a trigger that
        // waits for the plant to be activated.
        std::vector<PlantController*> plants =
            piece->GetComponentsInChildren<PlantController>(true);
        ASSERT_EQ(plants.size(), entry->triangles.size());
        for (PlantController* plant : plants) {
            EXPECT_NE(plant->statesParent.get(), nullptr);
            ASSERT_NE(plant->contactCollider.get(), nullptr);
            EXPECT_TRUE(plant->contactCollider->isTrigger());
            EXPECT_FALSE(plant->contactCollider->enabled());
        }
    }
}

TEST_F(CatalogueContentTest, TurningMakesTheNextShapeAndMissingTemplatesMakeNothing) {
    engine::GameObject* turned = prefabs->GetRotatedField(FieldShape::L5, nullptr);
    ASSERT_NE(turned, nullptr);
    // The turn after L5 is L0 again, so turning wraps round within the L shapes instead of
    // counting on through the enum.
    EXPECT_EQ(turned->GetComponent<FieldController>()->shape, FieldShape::L0);
    EXPECT_EQ(turned->transform()->parent(), nullptr);
    // None is answered with null, both for a turn and for a plain request, even though the
    // catalogue is filled.
    EXPECT_EQ(prefabs->GetRotatedField(FieldShape::None, nullptr), nullptr);
    EXPECT_EQ(prefabs->GetField(FieldShape::None, nullptr), nullptr);

    // Hexa is a real shape, so the nulls below come from the empty catalogue and not from the
    // shape asked for.
    Velmora::PrefabManager empty;
    EXPECT_EQ(empty.GetField(FieldShape::Hexa, nullptr), nullptr);
    EXPECT_EQ(empty.GetRotatedField(FieldShape::Hexa, nullptr), nullptr);
    EXPECT_EQ(empty.GetFieldBuyButton(nullptr), nullptr);
    // A mill is made for every island bought: a catalogue without one is content that cannot
    // play, and stops there with what is missing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The call runs in a child process, so its exit does not end this test. The text is a pattern
    // that has to match what the child writes to its error output.
    EXPECT_DEATH(empty.CreateFarmMil(nullptr, nullptr), "there is no mill template");
}

TEST_F(CatalogueContentTest, EveryPlantKindHasAFieldMaterialAndThePieceMaterialsExist) {
    ASSERT_NE(materials, nullptr);
    for (engine::Material* m :
         {materials->DefaultFieldMat(), materials->FieldFitMat(), materials->FieldAlertMat(),
          materials->FieldFadeMat(), materials->GridGreyMaterial(), materials->GridNormalMaterial(),
          materials->GridTutorialMaterial()})
        EXPECT_NE(m, nullptr);
    for (int i = 0; i < EnumCount<PoolType>(); ++i) {
        auto plant = static_cast<PoolType>(i);
        EXPECT_NE(materials->GetFieldMat(plant), nullptr) << EnumName(plant);
    }
    // For this and the loop above to hold together, there can be at most 15 plant kinds, numbered
    // 0 to 14. Adding a sixteenth makes 15 a real kind, and this number then has to move up.
    EXPECT_EQ(materials->GetFieldMat(static_cast<PoolType>(15)), nullptr);
}

TEST_F(CatalogueContentTest, EveryPlantKindHasThreeLooksACollectableAndAnIcon) {
    ASSERT_NE(prefabs, nullptr);
    ASSERT_NE(sprites, nullptr);
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    for (int i = 0; i < EnumCount<PoolType>(); ++i) {
        auto plant = static_cast<PoolType>(i);
        SCOPED_TRACE(std::string(EnumName(plant)));
        std::vector<engine::GameObject*> looks = prefabs->GetPlantPhases(plant, spot->transform());
        // Stops here on a wrong count, because the next lines index looks 0 to 2.
        ASSERT_EQ(looks.size(), 3u);
        // A new plant shows its sprout; the other looks wait for it to grow.
        EXPECT_TRUE(looks[0]->activeSelf());
        EXPECT_FALSE(looks[1]->activeSelf());
        EXPECT_FALSE(looks[2]->activeSelf());
        for (engine::GameObject* look : looks) {
            auto* renderer = look->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            ASSERT_NE(renderer->mesh(), nullptr);
            // A tetrahedron, the simplest closed solid, has 4 triangles, so a look has to be more
            // than that.
            EXPECT_GT(renderer->mesh()->triangleCount(), 4);
            EXPECT_NE(renderer->sharedMaterial(), nullptr);
        }

        const PlantPhasePrefabs* entry = nullptr;
        for (const PlantPhasePrefabs& p : prefabs->Plants()) {
            // The null check keeps the first entry of the kind; later duplicates are passed over.
            if (p.plantType == plant && entry == nullptr)
                entry = &p;
        }
        ASSERT_NE(entry, nullptr);
        engine::GameObject* crop = engine::Instantiate(entry->collectablePrefab);
        ASSERT_NE(crop, nullptr);
        auto* collectable = crop->GetComponent<PlantCollectable>();
        ASSERT_NE(collectable, nullptr);
        EXPECT_EQ(collectable->type, plant);
        // Looked up by interface, so any component of the crop that implements it will do, the
        // collectable included.
        EXPECT_NE(crop->GetComponent<IPooledObject>(), nullptr);

        const PlantRenders* renders = sprites->GetPlantRenders(plant);
        ASSERT_NE(renders, nullptr);
        ASSERT_NE(renders->plantHarvastSprite.get(), nullptr);
        EXPECT_FALSE(renders->plantSprites.empty());
        // The icon shows something: opaque pixels in the middle, clear corners.
        engine::Texture2D* picture = renders->plantHarvastSprite->texture();
        ASSERT_NE(picture, nullptr);
        int opaque = 0;
        // Samples every fourth pixel each way, one in sixteen. A 64 by 64 picture gives 256
        // samples, of which at least 41 have to be opaque.
        for (int y = 0; y < picture->height(); y += 4) {
            for (int x = 0; x < picture->width(); x += 4)
                opaque += picture->GetPixel(x, y).a > 0.5f ? 1 : 0;
        }
        EXPECT_GT(opaque, 40);
        // The comparison is exact, so even a faint tint in this corner fails.
        EXPECT_EQ(picture->GetPixel(0, 0).a, 0.0f);
    }
    EXPECT_NE(sprites->GetTrashBinTexture(true), nullptr);
    EXPECT_NE(sprites->GetTrashBinTexture(false), nullptr);
    EXPECT_NE(sprites->GetTrashBinTexture(true), sprites->GetTrashBinTexture(false));
}

TEST_F(CatalogueContentTest, EveryParticleTypeHasAShortEffect) {
    ASSERT_NE(particles, nullptr);
    // Initialize is called before the first effect is asked for.
    particles->Initialize();
    for (int i = 0; i < EnumCount<ParticleType>(); ++i) {
        auto type = static_cast<ParticleType>(i);
        SCOPED_TRACE(std::string(EnumName(type)));
        engine::GameObject* effect = particles->GetParticle(type);
        ASSERT_NE(effect, nullptr);
        // The object's name has to equal the enum name, so renaming one means renaming the other.
        EXPECT_EQ(effect->name(), EnumName(type));
        auto* system = effect->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->isPlaying());
        EXPECT_FALSE(system->looping);
        // A particle born at the very end of the duration can still live for the longest lifetime,
        // so the sum is when the last one is gone. A duration of 0.5 with lifetimes up to 1.5 just
        // passes.
        EXPECT_LE(system->duration + system->startLifetime.max, 2.0f);
    }
    // The shop's puff is seen by the shop's camera.
    engine::GameObject* shop = particles->GetParticle(ParticleType::SmokeParticleShop);
    // NameToLayer gives a layer number, unlike GetMask: layer 3 would be mask 8.
    EXPECT_EQ(shop->layer(), engine::LayerMask::NameToLayer("SecondCameraRender"));
}

TEST_F(CatalogueContentTest, PlantPhasesAreNewObjectsAtTheParentsOrigin) {
    // A kind authored with four looks gives four new objects, in order.
    Velmora::PrefabManager catalogue;
    for (const char* name : {"Look A", "Look B", "Look C", "Look D"}) {
        // The factory copies the pointer, not the text. That holds because string literals live as
        // long as the program.
        world->RegisterTemplate(name, [name] {
            engine::GameObject* go = engine::GameObject::Create(name);
            // An offset on purpose: had the looks started at zero, the check below could not tell
            // whether GetPlantPhases resets their position.
            go->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
            return go;
        });
    }
    catalogue.plants.push_back({PoolType::Corn, {"Look A", "Look B", "Look C", "Look D"}, ""});
    engine::GameObject* parent = engine::GameObject::Create("Plant");
    // Away from the world's origin, so that a zero local position differs from a zero world
    // position.
    parent->transform()->SetPosition({5.0f, 0.0f, 5.0f});
    std::vector<engine::GameObject*> looks =
        catalogue.GetPlantPhases(PoolType::Corn, parent->transform());
    ASSERT_EQ(looks.size(), 4u);
    EXPECT_EQ(looks[0]->name(), "Look A");
    EXPECT_EQ(looks[3]->name(), "Look D");
    for (engine::GameObject* look : looks) {
        EXPECT_EQ(look->transform()->parent(), parent->transform());
        EXPECT_EQ(look->transform()->localPosition(), engine::Vector3::zero());
    }
    // A kind without looks is content that cannot play: it stops, naming the kind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only Corn was added to this catalogue, so Tulip has no entry at all.
    EXPECT_DEATH(catalogue.GetPlantPhases(PoolType::Tulip, parent->transform()),
                 "no growth looks for plant Tulip");
}

}  // namespace
