/*
 * Prepares the game's main scene in two stages. RegisterMainScene puts layers, manager assets,
 * templates and state dump keys into the world and hands it BuildMain as the scene's builder.
 * BuildMain then creates the objects. The two stages meet through the world: the builder gets
 * managers back with FindManager, and some steps find by name the objects that earlier steps made.
 * The order of calls therefore matters: the shop needs both cameras and the shell canvas, and the
 * money flight needs that canvas too.
 */
#include "content/MainScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/AdScreenView.h"
#include "content/DecorationLayout.h"
#include "content/DecorationTemplates.h"
#include "content/DigToolContent.h"
#include "content/FieldTemplates.h"
#include "content/IslandContent.h"
#include "content/IslandTable.h"
#include "content/IslandUnlockView.h"
#include "content/LanguageAssets.h"
#include "content/Layers.h"
#include "content/Logo.h"
#include "content/MaterialAuthoring.h"
#include "content/MillTemplate.h"
#include "content/MoneyView.h"
#include "content/OfferAssets.h"
#include "content/OfferPanelView.h"
#include "content/ParticleTemplates.h"
#include "content/PlantPanelContent.h"
#include "content/PlantTemplates.h"
#include "content/PointerContent.h"
#include "content/ShellCanvas.h"
#include "content/ShopContent.h"
#include "content/SoundFolder.h"
#include "content/SpriteAuthoring.h"
#include "content/TutorialContent.h"
#include "content/UpgradePanelContent.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ColorManager.h"
#include "game/framework/DataManager.h"
#include "game/framework/IGameProgressStore.h"
#include "game/framework/LanguageInitializer.h"
#include "game/framework/LevelManager.h"
#include "game/framework/LocalizationBase.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/framework/OrrinUtil.h"
#include "game/framework/ParticleManager.h"
#include "game/framework/PrefabManager.h"
#include "game/framework/SpriteManager.h"
#include "game/framework/SystemControlManager.h"
#include "game/persistence/GameDataController.h"
#include "game/persistence/PrefManager.h"
#include "game/scene/ObjectManager.h"
#include "game/scene/PlayButton.h"
#include "game/scene/PoolManager.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ImpressionAnalyticsController.h"
#include "game/services/RateUsRequest.h"
#include "game/statedump/AdvertisementStateKeys.h"
#include "game/statedump/FarmingStateKeys.h"
#include "game/statedump/FieldStateKeys.h"
#include "game/statedump/IslandStateKeys.h"
#include "game/statedump/OfferStateKeys.h"
#include "game/statedump/ShopStateKeys.h"
#include "game/statedump/StateDump.h"
#include "game/statedump/TutorialStateKeys.h"
#include "game/upgrades/ResourceUpgradeController.h"

namespace content {

namespace {

// What the game asks the template catalogue for must all be there: a template for every shape
// a piece can have, the growth looks of every plant kind, the plant button and the mill.
void CheckCatalogue(engine::World& world, const Velmora::PrefabManager& prefabs) {
    // Walks the enum by number, so Dot and DotR must stay its first and last shapes with no gaps
    // between them; a shape added after DotR would go unchecked.
    for (int shape = static_cast<int>(tessel::FieldShape::Dot);
         shape <= static_cast<int>(tessel::FieldShape::DotR); ++shape) {
        // Starts false, so a shape with no entry fails the assertion. The list is searched to its
        // end, and a later entry for the same shape overwrites the result of an earlier one: with
        // two entries for Dot, the second decides.
        bool found = false;
        for (const tessel::FieldPrefab& entry : prefabs.fieldPrefabs) {
            if (static_cast<int>(entry.fieldShape) == shape)
                found = world.HasTemplate(entry.fieldPrefab);
        }
        ENGINE_ASSERT(found, "the catalogue has a template for every shape of piece");
    }
    // The bound here is the size of the enum, so a new plant kind is covered as soon as EnumCount
    // includes it, and fails until it has an entry with as many phases as there are growth states.
    // It is that number which is compared, not whether each look names a registered template.
    for (int kind = 0; kind < tessel::EnumCount<tessel::PoolType>(); ++kind) {
        bool found = false;
        for (const tessel::PlantPhasePrefabs& plant : prefabs.Plants()) {
            if (static_cast<int>(plant.plantType) == kind)
                found = plant.phases.size() ==
                        static_cast<std::size_t>(tessel::EnumCount<tessel::GrowthState>());
        }
        ENGINE_ASSERT(found, "the catalogue has a look for every growth state of every plant kind");
    }
    // These two are single names rather than lists, so it is enough that the world knows a
    // template under each.
    ENGINE_ASSERT(
        world.HasTemplate(prefabs.fieldButButtonPrefab) && world.HasTemplate(prefabs.farmMilPrefab),
        "the catalogue has the plant button and the mill");
}

// Fills the managers as local objects first and gives them to the world afterwards. Each
// unique_ptr is empty once moved, so a step that writes to or reads from a manager through it has
// to stand before its RegisterManager call.
void RegisterManagerAssets(engine::World& world) {
    auto materials = std::make_unique<Velmora::MaterialManager>();
    AuthorMaterials(*materials);
    auto prefabs = std::make_unique<Velmora::PrefabManager>();
    // The field templates take the materials, so these are authored first. The same prefabs
    // manager then goes from step to step, and CheckCatalogue reads what has been entered in it.
    RegisterFieldTemplates(world, *prefabs, *materials);
    RegisterPlantTemplates(world, *prefabs);
    PlantPanelContent::RegisterPlantButtonTemplate(world, *prefabs);
    RegisterMillTemplate(world, *prefabs);
    RegisterMoneyTemplates(world);
    // Must run after the templates it looks for are registered and while prefabs still owns the
    // manager. A gap then shows during registration rather than in the middle of play.
    CheckCatalogue(world, *prefabs);
    auto particles = std::make_unique<Velmora::ParticleManager>();
    RegisterParticleTemplates(world, *particles);
    auto sprites = std::make_unique<Velmora::SpriteManager>();
    AuthorSprites(*sprites);

    // The managers read the sound switch and the level, and note the time the game was left, in
    // the game's preferences.
    Velmora::IGameProgressStore::Use(&tessel::PrefManager::ProgressStore());
    auto sounds = std::make_unique<Velmora::AudioManager>();
    sounds->clipFolder = SoundFolder();
    using Velmora::RegisterManager;
    RegisterManager(world, "AudioManager", std::move(sounds));
    RegisterManager(world, "ColorManager", std::make_unique<Velmora::ColorManager>());
    RegisterManager(world, "DataManager", std::make_unique<Velmora::DataManager>());
    RegisterManager(world, "LevelManager", std::make_unique<Velmora::LevelManager>());
    RegisterManager(world, "ParticleManager", std::move(particles));
    RegisterManager(world, "PrefabManager", std::move(prefabs));
    RegisterManager(world, "SpriteManager", std::move(sprites));
    RegisterManager(world, "SystemControlManager",
                    std::make_unique<Velmora::SystemControlManager>());
    // The move passes on ownership and leaves the manager where it is in memory, so a pointer to
    // it taken while the field templates were registered still points to the same object.
    RegisterManager(world, "MaterialManager", std::move(materials));
}

// The world camera over the farm, the shop camera that draws only its own layer on top, and the
// sun. Returns the world camera.
engine::Camera* BuildView() {
    // The layer's number becomes a bit in the two culling masks. If it were 8, the shop camera's
    // mask would be 256 and the world camera's would be Everything without 256, so what lies on
    // that layer is drawn by the shop camera and left out of the farm's picture.
    int shopLayer = engine::LayerMask::NameToLayer("SecondCameraRender");
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    // It sees the farm from afar, where the plain plant looks do.
    camera->lowDetailLooks = true;
    camera->backgroundColor = engine::Color(0.42f, 0.74f, 0.93f);
    camera->cullingMask = engine::LayerMask::Everything & ~(1 << shopLayer);
    // The position comes before LookAt, which works out the rotation from where the camera stands
    // at that moment. RigCamera then receives the camera already in its starting pose.
    cameraObject->transform()->SetPosition(IslandContent::kCameraPosition);
    cameraObject->transform()->LookAt(IslandContent::kCameraLookPoint);
    IslandContent::RigCamera(cameraObject);

    engine::GameObject* shopCameraObject = engine::GameObject::Create("Shop Camera");
    auto* shopCamera = shopCameraObject->AddComponent<engine::Camera>();
    // Drawn after the world camera. Clearing just the depth keeps the farm's picture in the
    // background and lets the shop's pieces cover it, however near the farm's own surfaces are.
    shopCamera->depth = 1.0f;
    shopCamera->clearFlags = engine::CameraClearFlags::Depth;
    shopCamera->cullingMask = 1 << shopLayer;
    shopCamera->orthographic = true;
    shopCamera->orthographicSize = 5.0f;
    // A hundred units below the islands, whose centres lie at height 0.
    shopCameraObject->transform()->SetPosition({0.0f, -100.0f, -10.0f});

    engine::GameObject* sun = engine::GameObject::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->color = engine::Color(1.0f, 0.96f, 0.88f);
    light->intensity = 0.72f;
    sun->transform()->SetEulerAngles({42.0f, -35.0f, 0.0f});
    return camera;
}

// A veil over the whole screen with the game's logo and "TAP TO PLAY" pulsing below it; a press
// anywhere starts play. The logo stands above the next area's price tag and the words below it,
// so that neither covers the tag.
void BuildPlayButton() {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Play Canvas", 100);
    // The veil is the parent of the logo and the label, so they are drawn over it and disappear
    // together with it.
    engine::Image* veil = engine::UIFactory::CreateImage("PlayButton", canvas->transform(), nullptr,
                                                         engine::Color(0.05f, 0.10f, 0.20f, 0.35f));
    engine::UIFactory::Stretch(veil->GetComponent<engine::RectTransform>());

    constexpr int kLogoWidth = 940;
    // Painted 940 pixels wide and laid out 940 units wide, with the height taken from the logo's
    // own proportions so that it is not stretched. An aspect of 2, for instance, would give 470
    // units, reaching from 55 to 525 above the middle of the screen.
    engine::Sprite* logoSprite = LogoSprite(kLogoWidth);
    float logoHeight = static_cast<float>(kLogoWidth) / LogoAspect();
    engine::Image* logo = engine::UIFactory::CreateImage("Logo", veil->transform(), logoSprite,
                                                         engine::Color::white());
    // Lets a press on the logo through to the veil, which carries the PlayButton; the label does
    // the same.
    logo->raycastTarget = false;
    engine::UIFactory::Place(logo->GetComponent<engine::RectTransform>(), {0.5f, 0.5f},
                             {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 290.0f},
                             {static_cast<float>(kLogoWidth), logoHeight});

    // The label spans the full width of the veil. Its box is 100 units tall and centred 193 below
    // the middle, so it covers 143 to 243 below it, seven units clear of the price tag above and
    // of the upgrade button beneath.
    engine::Text* label = engine::UIFactory::CreateText("Label", veil->transform(), "TAP TO PLAY",
                                                        110.0f, engine::Color::white());
    label->bold = true;
    label->raycastTarget = false;
    // Its box as tall as its capitals. On phones short and tall it stands below the second
    // area's price tag, whose lower edge lies 121 to 136 units below the middle of the screen,
    // and above the upgrade button a returning player finds there, 250 to 353 units below it.
    engine::UIFactory::Place(label->GetComponent<engine::RectTransform>(), {0.0f, 0.5f},
                             {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, -193.0f}, {0.0f, 100.0f});
    // Breathes gently while the title waits, on the real clock.
    engine::Tweens::Scale(label->transform(), 1.08f, 0.75f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(engine::TweenUpdate::Unscaled);
    veil->gameObject()->AddComponent<tessel::PlayButton>();
}

// The shop table over the top of the shop strip, the plant buttons below it.
void BuildShopAndPlantPanel() {
    // Works on objects that earlier steps made and finds them by name, so renaming the panel or a
    // camera where it is created breaks this step; the assertions below report it.
    engine::World& world = engine::World::Current();
    engine::GameObject* panel = world.Find("ShopPanel");
    engine::GameObject* mainCamera = world.Find("Main Camera");
    engine::GameObject* shopCamera = world.Find("Shop Camera");
    // A missing panel and a panel without a RectTransform both end up as null here, so one
    // assertion covers the two cases.
    auto* rect = panel != nullptr ? panel->GetComponent<engine::RectTransform>() : nullptr;
    ENGINE_ASSERT(rect != nullptr, "the shop is built in the shell canvas's ShopPanel");
    ENGINE_ASSERT(mainCamera != nullptr && shopCamera != nullptr,
                  "the shop is built after the world camera and the shop camera");
    // The shop is built before FieldShop is looked up for the dig tool. The plant buttons share
    // the shop's panel, so they get the same rect.
    ShopContent::BuildShop(mainCamera, shopCamera, rect);
    DigToolContent::Build(world.Find("FieldShop"));
    PlantPanelContent::BuildPlantPanel(rect);
}

// Broadly, services and saved data come first, then the cameras and the farm, then the canvases
// and panels laid over them. Before moving a call, check what it looks up, since an earlier step
// may have to create it.
void BuildMain() {
    auto* objects =
        engine::GameObject::Create("ObjectManager")->AddComponent<tessel::ObjectManager>();
    objects->colliderMesh = IslandContent::CellColliderMesh();
    auto* savedGame = engine::GameObject::Create("GameDataController")
                          ->AddComponent<tessel::GameDataController>();
    // The manager is looked up as an asset, not created here: it is the one RegisterManagerAssets
    // gave to the world, and null means that registration has not taken place.
    savedGame->dataManager = Velmora::FindManager<Velmora::DataManager>();
    ENGINE_ASSERT(savedGame->dataManager != nullptr, "the saved game needs the DataManager asset");
    auto* pools = engine::GameObject::Create("PoolManager")->AddComponent<tessel::PoolManager>();
    pools->prefabManager = Velmora::FindManager<Velmora::PrefabManager>();
    ENGINE_ASSERT(pools->prefabManager != nullptr, "the pools need the PrefabManager asset");
    engine::GameObject::Create("AnalyticsEvents")->AddComponent<tessel::AnalyticsEvents>();
    engine::GameObject::Create("ImpressionAnalyticsController")
        ->AddComponent<tessel::ImpressionAnalyticsController>();
    engine::GameObject::Create("RateUsRequest")->AddComponent<tessel::RateUsRequest>();
    auto* languages = engine::GameObject::Create("LanguageInitializer")
                          ->AddComponent<Velmora::LanguageInitializer>();
    // The list has to be filled and checked before Init, and Init stands before the canvases and
    // panels below, so that the languages are set up by the time their texts are created.
    languages->Languages = engine::Resources::LoadAll<Velmora::LocalizationBase>(
        std::string(Velmora::LanguageInitializer::LANGUAGES_PATH));
    ENGINE_ASSERT(!languages->Languages.empty(), "the texts need their language assets");
    languages->Init();
    engine::GameObject::Create("AdvertisementManager")
        ->AddComponent<tessel::AdvertisementManager>();
    // The view is built ahead of the pointer and the tutorial, which are handed the world camera,
    // and of the shop, which finds both cameras by name.
    engine::Camera* worldCamera = BuildView();
    PointerContent::Build(worldCamera);
    IslandContent::BuildIslands();
    std::vector<engine::Vector3> islandCentres;
    // One centre per island, in a row along x at height 0 and depth 0, with the spacing left to
    // IslandX.
    for (int island = 0; island < IslandTable::kIslandCount; ++island)
        islandCentres.emplace_back(IslandContent::IslandX(island), 0.0f, 0.0f);
    PlaceDecorations(islandCentres);
    // Has to precede the shop, which looks for the ShopPanel, and the money flight, which asks for
    // the CanvasManager; each asserts if its part is missing.
    BuildShellCanvas();
    BuildShopAndPlantPanel();
    UpgradePanelContent::Build();
    auto* cropUpgrade = engine::GameObject::Create("ResourceUpgradeController")
                            ->AddComponent<tessel::ResourceUpgradeController>();
    cropUpgrade->prefabManager = Velmora::FindManager<Velmora::PrefabManager>();
    ENGINE_ASSERT(cropUpgrade->prefabManager != nullptr,
                  "the crop upgrade needs the PrefabManager asset");
    BuildMoneyFlight();
    BuildIslandUnlockPanel();
    TutorialContent::Build(worldCamera);
    BuildOfferPanel();
    // Built last, so the objects of the game already exist behind the veil when the title can
    // first be pressed.
    BuildPlayButton();
}

}  // namespace

// Has to run before the scene is built. DefineLayers leads because later code turns layer names
// into numbers, as BuildView does for the shop's layer.
void RegisterMainScene(engine::World& world) {
    DefineLayers(world);
    RegisterManagerAssets(world);
    IslandContent::RegisterAssets(world);
    ShopContent::RegisterAssets(world);
    TutorialContent::RegisterAssets(world);
    RegisterOfferAssets(world);
    // The dump is asked for with this world each time, so the groups of keys gather in the dump of
    // the world that gets the scene.
    tessel::RegisterCommonStateKeys(tessel::StateDump::Of(world));
    tessel::RegisterIslandStateKeys(tessel::StateDump::Of(world));
    tessel::RegisterFieldStateKeys(tessel::StateDump::Of(world));
    tessel::RegisterShopStateKeys(tessel::StateDump::Of(world));
    tessel::RegisterTutorialStateKeys(tessel::StateDump::Of(world));
    tessel::RegisterOfferStateKeys(tessel::StateDump::Of(world));
    PointerContent::Register(world);
    DigToolContent::Register(world);
    tessel::RegisterFarmingStateKeys(tessel::StateDump::Of(world));
    tessel::RegisterDumpScriptStep();
    RegisterLanguageAssets(world);
    RegisterDecorationTemplates(world);
    RegisterAdScreen(world);
    tessel::RegisterAdvertisementStateKeys(tessel::StateDump::Of(world));
    // Passes the function itself and does not call it, so none of the objects BuildMain creates
    // exist yet at this point.
    world.RegisterScene(std::string(Velmora::OrrinUtil::MAIN_SCENE), BuildMain);
}

}  // namespace content
