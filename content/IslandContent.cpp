/*
 * Builds the farm's islands in two phases. RegisterAssets makes the shared meshes and materials
 * and the plant and island settings, and hands them to the world under names. BuildIslands then
 * lays out the scene objects and looks those assets up by name, so it must run second. Each island
 * is built area by area from its table row over one shared hexagon of cells, and pointers to the
 * finished parts are stored in its PlayGridController and GridArea components. Parts that are not
 * shown from the start, such as price markers and opened ground, are created up front and left
 * inactive or disabled.
 */
#include "content/IslandContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/IslandMeshes.h"
#include "content/IslandTable.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/camera/CameraInteractController.h"
#include "game/camera/CameraMovement.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/framework/OrrinUtil.h"
#include "game/framework/PrefabManager.h"
#include "game/framework/SpriteManager.h"
#include "game/grid/ActiveAreaSetter.h"
#include "game/grid/GridArea.h"
#include "game/grid/GridCell.h"
#include "game/grid/IslandManager.h"
#include "game/grid/IslandSettings.h"
#include "game/grid/PlayGridController.h"
#include "game/grid/PriceTagFade.h"
#include "game/grid/TriGrid.h"
#include "game/tuning/PlantScriptable.h"

namespace content::IslandContent {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;
using tessel::TriGrid::Hexagon;

// Asset groups: the first holds meshes and materials, the other two the data assets made by
// RegisterPlants. An asset must be loaded with the same group and name it was registered under.
const std::string kLooks = "IslandLooks";
const std::string kSettings = "IslandSettings";
const std::string kPlants = "IslandPlants";

// Tags face the camera: tilted back by the camera's pitch.
constexpr float kTagPitch = 52.0f;
// How far out of its band (0 inner edge, 1 outer) an area's tag stands, towards the camera.
constexpr float kTagDepth = 0.62f;
// World widths of a plant's picture on a price tag and over a locked island.
constexpr float kTagIconSize = 0.7f;
// Larger than the tag's icon because the preview hangs over the whole island instead of on a
// board.
constexpr float kPreviewIconSize = 1.5f;
// The surface a tap on an area hits, above the cells.
constexpr float kTapHeight = 0.3f;

// Areas are numbered from 1. The name serves the scene object and, with a suffix, the area's
// meshes: area 3 uses "Area3Ground", "Area3Tap" and "Area3Outline".
std::string AreaName(int area) {
    return "Area" + std::to_string(area);
}

// Fetches a mesh or material that RegisterAssets has put into the world. The pointer is borrowed
// and the instance is shared by all islands, so changing it changes every object that uses it.
template <class T>
T* Look(const std::string& name) {
    T* look = engine::Resources::Load<T>(kLooks, name);
    ENGINE_ASSERT(look != nullptr, "a look the content registers before it builds: " + name);
    return look;
}

// Hands ownership to the world. The caller's pointer is empty afterwards, so read anything still
// needed from the asset before the call.
void Register(engine::World& world, std::unique_ptr<engine::Object> asset,
              const std::string& name) {
    world.RegisterAsset(kLooks, name, std::move(asset));
}

// For looks that need only a colour and a shading. The mist also needs a blend mode, so
// RegisterAssets builds that material by hand.
void RegisterMaterial(engine::World& world, const std::string& name, engine::Color color,
                      engine::Shading shading = engine::Shading::Lit) {
    auto material = std::make_unique<Material>(name, shading);
    material->SetColor(color);
    Register(world, std::move(material), name);
}

// The picture of a plant kind the interface shows, painted by the sprite manager.
engine::Sprite* IconOf(tessel::PoolType kind) {
    auto* sprites = engine::Resources::Load<Velmora::SpriteManager>(
        std::string(Velmora::OrrinUtil::SCRIPTABLE_MANAGERS_PATH), "SpriteManager");
    const tessel::PlantRenders* renders =
        sprites != nullptr ? sprites->GetPlantRenders(kind) : nullptr;
    ENGINE_ASSERT(renders != nullptr, "every plant kind has its pictures in the SpriteManager");
    // Borrowed: the render set keeps owning the sprite, so it has to outlive the PlantScriptable
    // assets that store this pointer.
    return renders->plantHarvastSprite.get();
}

// Scales a sprite's object so that the picture of `kind` is `size` world units wide.
void FitIcon(GameObject* go, tessel::PoolType kind, float size) {
    engine::Sprite* icon = IconOf(kind);
    float width = icon != nullptr ? icon->worldSize().x : 0.0f;
    // A picture 2 units wide with size 0.7 gets scale 0.35. A missing or zero-width picture keeps
    // scale 1 instead of dividing by zero. Only the scale is set here; the renderer is not given
    // the sprite.
    float scale = width > 0.0f ? size / width : 1.0f;
    go->transform()->SetLocalScale({scale, scale, scale});
}

// Areas count from 1 and the table from 0. Area 0 would become a huge index through the unsigned
// cast, so pass 1 to kAreaCount.
const IslandTable::AreaBand& BandOf(int area) {
    return IslandTable::AreaBands()[static_cast<std::size_t>(area - 1)];
}

// The inner and outer hexagon of area `area` (Area1 takes the start cells in the middle too).
float AreaInner(int area) {
    // Ring n lies between hexagons n - 1 and n, so a band of rings 4 to 5 runs from 3 to 5. Area 1
    // is forced to 0 so that its meshes reach the island's centre.
    return area == 1 ? 0.0f : static_cast<float>(BandOf(area).innerRing - 1);
}
float AreaOuter(int area) {
    return static_cast<float>(BandOf(area).outerRing);
}
// Gives the first side and the number of sides, counted from the corner on +x towards +z. Sides 0
// to 2 cover the half with positive z, away from the camera, and sides 3 to 5 the half in front of
// it.
IslandMeshes::Sides AreaSides(int area) {
    switch (BandOf(area).half) {
        case IslandTable::Half::Far:
            return {0, 3};
        case IslandTable::Half::Near:
            return {3, 3};
        case IslandTable::Half::Whole:
            break;
    }
    return {};
}

// A point in the middle of the area's band (`depth` 0 its inner edge, 1 its outer) at the
// bearing of its price tag, on the ground, relative to the island's centre.
Vector3 AreaSpot(int area, float depth) {
    float inner = AreaInner(area), outer = AreaOuter(area);
    // One ring is one row height deep when measured to the middle of a side: a band from 1 to 3 at
    // depth 0.5 gives 2 row heights. This is exact for bearings that are multiples of 60 degrees,
    // where a side's middle lies; towards a corner the band reaches farther out.
    float apothem = (inner + (outer - inner) * depth) * tessel::TriGrid::kRowHeight;
    // Bearing 0 points along +z, away from the camera, and 180 towards it; that is why sine gives
    // x and cosine gives z.
    float bearing = BandOf(area).tagBearing * 3.14159265f / 180.0f;
    return {apothem * std::sin(bearing), 0.0f, apothem * std::cos(bearing)};
}

// Makes one settings asset per island and one plant asset per planted area. The SpriteManager
// asset must be loadable by then, since IconOf asserts that each kind has its pictures.
void RegisterPlants(engine::World& world) {
    for (const IslandTable::IslandRow& row : IslandTable::Rows()) {
        auto settings = std::make_unique<tessel::IslandSettings>();
        settings->islandType = row.island;
        settings->defaultPlant = row.plants.front();
        std::string island(tessel::EnumName(row.island));
        settings->SetName(island + "Settings");
        for (int a = 0; a < IslandTable::kPlantedAreas; ++a) {
            auto plant = std::make_unique<tessel::PlantScriptable>();
            tessel::PoolType kind = row.plants[static_cast<std::size_t>(a)];
            IslandTable::PlantPrices prices = IslandTable::PricesOf(kind);
            plant->SetName(island + std::string(tessel::EnumName(kind)));
            plant->plantType = kind;
            plant->plantPurchasePrice = prices.purchase;
            plant->plantSellPrice = prices.sell;
            // Only the first area's plant is owned from the start, in step with BuildArea, which
            // marks area 1 as purchased.
            plant->isPurchased = a == 0;
            plant->plantIcon = IconOf(kind);
            tessel::FieldPlantData data;
            data.fieldAreaType = static_cast<tessel::AreaType>(a + 1);
            // The settings keep a bare pointer. It stays valid after the move below, because
            // moving a unique_ptr passes on the same object; the world owns it from then on.
            data.fieldPlants.push_back(plant.get());
            settings->fieldPlantDatas.push_back(std::move(data));
            // Copied before the move: arguments of one call are evaluated in no fixed order, so
            // reading the name inside the call could meet an emptied pointer.
            std::string plantName = plant->name();
            world.RegisterAsset(kPlants, plantName, std::move(plant));
        }
        world.RegisterAsset(kSettings, island + "Settings", std::move(settings));
    }
}

GameObject* MeshObject(const std::string& name, engine::Transform* parent, Mesh* mesh,
                       Material* material) {
    GameObject* go = GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(material);
    return go;
}

// Makes one cell as two objects: the parent carries the GridCell and its place in the lattice, the
// child "Triangle" the tile that is drawn. Both are put on the cell layer.
void BuildCell(tessel::GridArea* area, const tessel::TriGrid::HexCell& hexCell, const Hexagon& hex,
               Velmora::MaterialManager* materials, int cellLayer) {
    std::string name =
        "Cell " + std::to_string(hexCell.coord.x) + "," + std::to_string(hexCell.coord.y);
    GameObject* go = GameObject::Create(name, area->transform());
    go->SetLayer(cellLayer);
    // Taking off the lattice's own centre puts the middle of the hexagon on the island's centre,
    // because the area objects sit at the island's origin.
    go->transform()->SetLocalPosition(tessel::TriGrid::CellCentre(hexCell.coord) - hex.centre);
    // One tile mesh serves both directions. It is built around its centroid, so half a turn makes
    // the upward triangle a downward one in the same place.
    if (hexCell.direction == tessel::TriDirection::Down)
        go->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto* cell = go->AddComponent<tessel::GridCell>();
    cell->materialManager = materials;
    cell->startGrid = hexCell.ring == 1;
    cell->direction = hexCell.direction;
    cell->coords = {static_cast<float>(hexCell.coord.x), static_cast<float>(hexCell.coord.y)};
    GameObject* triangle =
        MeshObject("Triangle", go->transform(), Look<Mesh>("CellTile"),
                   materials != nullptr ? materials->GridNormalMaterial() : nullptr);
    triangle->SetLayer(cellLayer);
    auto* renderer = triangle->GetComponent<engine::MeshRenderer>();
    // Only the renderer is off; the object stays active and the GridCell holds the renderer to
    // switch it.
    renderer->SetEnabled(false);
    cell->gridRenderer = renderer;
}

// The marker of an area for sale: its outline and a tag with the plant and the price, standing
// on the band's front side (towards the camera).
void BuildMarker(tessel::GridArea* area, int areaNumber, tessel::PoolType kind) {
    // This parent stays active and only its child "Marker" is switched off, so one switch shows or
    // hides outline and board together.
    GameObject* purchase = GameObject::Create("PurchaseArea", area->transform());
    area->purchaseArea = purchase;
    GameObject* marker = GameObject::Create("Marker", purchase->transform());
    marker->SetActive(false);
    // The tag steps back while a piece is carried over the farm.
    marker->AddComponent<tessel::PriceTagFade>();
    MeshObject("Outline", marker->transform(), Look<Mesh>(AreaName(areaNumber) + "Outline"),
               Look<Material>("Ground"));

    GameObject* tag = GameObject::Create("Tag", marker->transform());
    tag->transform()->SetLocalPosition(AreaSpot(areaNumber, kTagDepth) +
                                       Vector3{0.0f, 0.55f, 0.0f});
    tag->transform()->SetLocalEulerAngles({kTagPitch, 0.0f, 0.0f});
    MeshObject("Board", tag->transform(), Look<Mesh>("TagBoard"), Look<Material>("Ground"));

    engine::Text* price =
        engine::UIFactory::CreateWorldLabel("Price", marker->transform(), "$0", 0.5f, 1.7f, 48.0f);
    // Hung on the tag first so that the offset is measured in the tag's tilted plane. The board's
    // front face is at z -0.03, so -0.05 puts the text 0.02 in front of it.
    price->transform()->SetParent(tag->transform(), false);
    price->transform()->SetLocalPosition({0.28f, 0.0f, -0.05f});
    price->SetColor(engine::Color(0.36f, 0.22f, 0.10f));
    price->bold = true;
    price->raycastTarget = false;
    // The label must sit right below the marker so that the area finds and shows it.
    price->transform()->SetParent(marker->transform(), true);

    GameObject* icon = GameObject::Create("PlantIcon", marker->transform());
    // The icon has a switch of its own, so activating the marker does not yet show it.
    icon->SetActive(false);
    icon->transform()->SetParent(tag->transform(), false);
    // Placed by way of the tag like the price. At a width of 0.7 the picture spans x from -1.01 to
    // -0.31, inside a board that starts at -1.05.
    icon->transform()->SetLocalPosition({-0.66f, 0.0f, -0.05f});
    icon->transform()->SetParent(marker->transform(), true);
    auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = 5;
    FitIcon(icon, kind, kTagIconSize);
    area->plantIcon = sprite;
}

// Builds one area with its tap surface, hidden ground, cells and, if it is a planted one, its
// marker, and adds it to the island. The island's cell list is filled later, once all areas exist.
void BuildArea(tessel::PlayGridController* island, const IslandTable::IslandRow& row,
               int areaNumber, const Hexagon& hex, Velmora::MaterialManager* materials,
               int cellLayer) {
    GameObject* go = GameObject::Create(AreaName(areaNumber), island->transform());
    auto* area = go->AddComponent<tessel::GridArea>();
    area->areaType = static_cast<tessel::AreaType>(areaNumber);
    area->playGridController = island;
    area->isPurchased = areaNumber == 1;
    // Prices and plants are read for planted areas only. Other areas keep the component's default
    // price and multiplier and get no marker.
    if (areaNumber <= IslandTable::kPlantedAreas) {
        const IslandTable::AreaPrice& price = row.areas[static_cast<std::size_t>(areaNumber - 1)];
        area->price = price.price;
        area->incomeMultiplier = price.incomeMultiplier;
    }
    GameObject* tapPoint = GameObject::Create("TapPoint", go->transform());
    tapPoint->transform()->SetLocalPosition(AreaSpot(areaNumber, 0.5f) +
                                            Vector3{0.0f, kTapHeight, 0.0f});
    auto* tap = go->AddComponent<engine::MeshCollider>();
    tap->SetSharedMesh(Look<Mesh>(AreaName(areaNumber) + "Tap"));
    // Starts disabled. The surface lies at 0.3 over tiles that end at 0.07, so while enabled it
    // would catch a ray from above before the cells do.
    tap->SetEnabled(false);

    GameObject* ground =
        MeshObject("Ground", go->transform(), Look<Mesh>(AreaName(areaNumber) + "Ground"),
                   Look<Material>("Ground"));
    ground->SetActive(false);
    area->baseMesh = ground;

    for (const tessel::TriGrid::HexCell& cell : hex.cells) {
        // Depth relative to the island's centre, which lets AreaOfCell tell the far half of a ring
        // from the near one. It names one area per cell, so no cell is built twice.
        float z = tessel::TriGrid::CellCentre(cell.coord).z - hex.centre.z;
        if (IslandTable::AreaOfCell(cell.ring, z) == areaNumber)
            BuildCell(area, cell, hex, materials, cellLayer);
    }
    if (areaNumber <= IslandTable::kPlantedAreas)
        BuildMarker(area, areaNumber, row.plants[static_cast<std::size_t>(areaNumber - 1)]);
    // BuildIsland goes through the areas in rising order, so gridAreas[0] is Area1.
    island->gridAreas.push_back(area);
}

// Builds the cover and plant preview of a locked island as two separate objects, so the controller
// can switch each on its own.
void BuildLockedLook(tessel::PlayGridController* island, const IslandTable::IslandRow& row,
                     float radius) {
    GameObject* cover = GameObject::Create("LockedIsland", island->transform());
    MeshObject("Mist", cover->transform(), Look<Mesh>("Mist"), Look<Material>("MistVeil"));
    MeshObject("Clouds", cover->transform(), Look<Mesh>("CloudCover"), Look<Material>("Cloud"));
    island->lockedIslandObjectsGO = cover;

    GameObject* preview = GameObject::Create("LockedPlantIcons", island->transform());
    preview->transform()->SetLocalPosition({0.0f, 3.2f, -0.1f * radius});
    for (int i = 0; i < IslandTable::kPlantedAreas; ++i) {
        GameObject* slot = GameObject::Create("Icon" + std::to_string(i + 1), preview->transform());
        float column = static_cast<float>(i % 3) - 1.0f;
        float line = static_cast<float>(i / 3);
        slot->transform()->SetLocalPosition({column * 1.9f, 0.0f, (0.5f - line) * 1.9f});
        auto* sprite = slot->AddComponent<engine::SpriteRenderer>();
        sprite->billboard = true;
        sprite->sortingOrder = 5;
        FitIcon(slot, row.plants[static_cast<std::size_t>(i)], kPreviewIconSize);
        island->lockedPlantIcons.push_back(sprite);
    }
    island->lockedPlantIconsGO = preview;
}

// Wires up one complete island. The looks, the island's settings and the prefab and material
// managers must exist already; the asserts stop a scene built without them.
void BuildIsland(GameObject* manager, const IslandTable::IslandRow& row, int index,
                 const Hexagon& hex) {
    auto* materials = Velmora::FindManager<Velmora::MaterialManager>();
    int cellLayer = engine::LayerMask::NameToLayer("GridCell");
    int ignoreRays = engine::LayerMask::NameToLayer("Ignore Raycast");
    std::string name(tessel::EnumName(row.island));

    GameObject* go = GameObject::Create(name, manager->transform());
    go->transform()->SetLocalPosition({IslandX(index), 0.0f, 0.0f});
    auto* island = go->AddComponent<tessel::PlayGridController>();
    island->islandType = row.island;
    // The name must match the one RegisterPlants composes: the island's enum name followed by
    // "Settings".
    island->islandSettings =
        engine::Resources::Load<tessel::IslandSettings>(kSettings, name + "Settings");
    ENGINE_ASSERT(island->islandSettings != nullptr, "an island needs its IslandSettings asset");
    island->prefabManager = Velmora::FindManager<Velmora::PrefabManager>();
    ENGINE_ASSERT(island->prefabManager != nullptr && materials != nullptr,
                  "an island needs the PrefabManager and MaterialManager assets");
    island->width = hex.width;
    island->height = hex.height;

    // Sized for the start cells and the first area; it widens as areas open.
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 1.0f, 2.0f});
    box->SetEnabled(false);
    // A negative result means the layer name is unknown; layer 2 is used then.
    go->SetLayer(ignoreRays >= 0 ? ignoreRays : 2);
    island->islandCollider = box;

    MeshObject("Ground", go->transform(), Look<Mesh>("IslandGround"), Look<Material>("Ground"));
    MeshObject("Shallows", go->transform(), Look<Mesh>("Shallows"), Look<Material>("Ground"));

    for (int area = 1; area <= IslandTable::kAreaCount; ++area)
        BuildArea(island, row, area, hex, materials, cellLayer);
    // Every cell, from the top row of the screen down, left to right within a row.
    for (tessel::GridArea* area : island->gridAreas) {
        for (tessel::GridCell* cell :
             area->gameObject()->GetComponentsInChildren<tessel::GridCell>())
            island->cells.push_back(cell);
    }
    // The loop above leaves the cells grouped by area, so they are sorted across areas here.
    // Coordinates (2,5) come before (3,5), and both before (0,4).
    std::stable_sort(island->cells.begin(), island->cells.end(),
                     [](const tessel::GridCell* a, const tessel::GridCell* b) {
                         if (a->coords.y != b->coords.y)
                             return a->coords.y > b->coords.y;
                         return a->coords.x < b->coords.x;
                     });

    GameObject* setter = GameObject::Create("ActiveAreaSetter", go->transform());
    setter->SetLayer(ignoreRays >= 0 ? ignoreRays : 2);
    auto* volume = setter->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    // As wide as the distance between islands, so neighbouring volumes meet without a gap or
    // overlap. With a height of 6 it reaches from -3 to 3 and includes the ground level where the
    // camera's trigger sphere moves.
    volume->SetSize({IslandTable::kSpacing, 6.0f, 4.0f * static_cast<float>(hex.radius)});
    setter->AddComponent<tessel::ActiveAreaSetter>();
    setter->SetActive(false);
    island->activeAreaSetter = setter;

    GameObject* look = GameObject::Create("PlantLookPoint", go->transform());
    // Far out on the camera's side of the island, beyond the camera's own z of -13.
    look->transform()->SetLocalPosition({0.0f, 0.0f, -30.0f});
    island->plantLookPoint = look->transform();

    BuildLockedLook(island, row, static_cast<float>(hex.radius));
}

}  // namespace

// Call this with the camera already standing at its place over Island1, because the trigger's
// offset is fixed from where the camera is at that moment.
void RigCamera(GameObject* camera) {
    int ignoreRays = engine::LayerMask::NameToLayer("Ignore Raycast");
    camera->AddComponent<engine::TouchInput>();
    auto* pan = camera->AddComponent<engine::TouchCamera>();
    pan->planeHeight = 0.0f;
    auto* movement = camera->AddComponent<tessel::CameraMovement>();
    // The camera keeps the offset it has to Island1's centre.
    movement->target = GameObject::Create("CameraTarget")->transform();

    GameObject* trigger = GameObject::Create("CameraTrigger", camera->transform());
    trigger->SetLayer(ignoreRays >= 0 ? ignoreRays : 2);
    // Set in world space although the trigger is the camera's child. From here on it travels with
    // the camera and marks the ground point in view.
    trigger->transform()->SetPosition(kCameraLookPoint);
    auto* sphere = trigger->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.5f);
    trigger->AddComponent<tessel::CameraInteractController>();
}

// Shared by all cells and owned by the world; it is available once RegisterAssets has run.
engine::Mesh* CellColliderMesh() {
    return Look<Mesh>("CellCollider");
}

// Islands stand in one row along x, with Island1 at 0.
float IslandX(int index) {
    return static_cast<float>(index) * IslandTable::kSpacing;
}

// Sizes the looks from the ring count so that they nest. The sand slope of the ground ends at
// radius + 1.35, just inside the mist at + 1.4, and the shallows at + 3.0 show around the cliff.
void RegisterAssets(engine::World& world) {
    const float radius = static_cast<float>(IslandTable::kRings);
    Register(world, IslandMeshes::CellTile(), "CellTile");
    Register(world, IslandMeshes::CellCollider(), "CellCollider");
    Register(world, IslandMeshes::IslandGround(radius + 0.25f), "IslandGround");
    Register(world, IslandMeshes::Shallows(radius + 3.0f), "Shallows");
    Register(world, IslandMeshes::Sea(600.0f), "Sea");
    Register(world, IslandMeshes::CloudCover(radius + 0.5f), "CloudCover");
    Register(world, IslandMeshes::Mist(radius + 1.4f), "Mist");
    Register(world, IslandMeshes::TagBoard(2.1f, 0.82f), "TagBoard");
    for (int area = 1; area <= IslandTable::kAreaCount; ++area) {
        float inner = AreaInner(area), outer = AreaOuter(area);
        IslandMeshes::Sides sides = AreaSides(area);
        Register(world, IslandMeshes::AreaGround(inner, outer, sides), AreaName(area) + "Ground");
        Register(world, IslandMeshes::AreaTapSurface(inner, outer, kTapHeight, sides),
                 AreaName(area) + "Tap");
        Register(world, IslandMeshes::AreaOutline(inner, outer, sides), AreaName(area) + "Outline");
    }
    // White leaves the colours to the meshes, which is how lawn, sea, outline and tag can share
    // this one material.
    RegisterMaterial(world, "Ground", engine::Color::white());
    RegisterMaterial(world, "Cloud", engine::Color::white());
    auto mist = std::make_unique<Material>("MistVeil", engine::Shading::Unlit,
                                           engine::BlendMode::Transparent);
    mist->SetColor(engine::Color(0.93f, 0.96f, 1.0f, 0.55f));
    Register(world, std::move(mist), "MistVeil");
    RegisterPlants(world);
}

// Needs the assets from RegisterAssets. The hexagon is computed once and read by all islands,
// which therefore have the same cells.
void BuildIslands() {
    MeshObject("Sea", nullptr, Look<Mesh>("Sea"), Look<Material>("Ground"));
    GameObject* manager = GameObject::Create("Islands");
    Hexagon hex = tessel::TriGrid::MakeHexagon(IslandTable::kRings);
    int index = 0;
    for (const IslandTable::IslandRow& row : IslandTable::Rows())
        BuildIsland(manager, row, index++, hex);
    // Attached last, when all islands are already children of this object.
    manager->AddComponent<tessel::IslandManager>();
}

}  // namespace content::IslandContent
