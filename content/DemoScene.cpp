/*
 * Builds a demo scene that puts the engine's drawing features side by side: lit meshes, a second
 * camera layer, sprites, a trail, particles and a canvas. Registration defines the layers and
 * stores a builder; when the scene loads, the builder creates the asset holder, then the world,
 * then the interface. That order matters, because the world fills the holder with meshes and
 * materials that its renderers point to, and the interface links its button to the fountain the
 * world has made. After that the small behaviours keep things moving from frame to frame.
 */
#include "content/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace content {

namespace {

using namespace engine;

// Turns its object about the world's up axis.
class Spin : public Behaviour {
public:
    float degreesPerSecond = 30.0f;
    void Update() override {
        // The new turn is multiplied on the left, which applies it about the world's axis and not
        // the object's own, so a tilted object keeps its tilt while it goes round. Scaling by
        // deltaTime makes the speed independent of the frame rate.
        transform()->SetRotation(
            Quaternion::AngleAxis(degreesPerSecond * Time::deltaTime(), Vector3::up()) *
            transform()->rotation());
    }
};

// Circles round a centre, bobbing a little: what the trail follows.
class Orbit : public Behaviour {
public:
    Vector3 center;
    float radius = 2.6f;
    float height = 1.2f;
    // One round takes 2 pi / 1.4, about 4.5 seconds.
    float speed = 1.4f;  // radians per second
    float phase = 0.0f;
    // Puts the object on its circle before the first Update, so that it does not begin at the spot
    // where it was created. The centre and sizes must be set before this runs.
    void Start() override { Place(); }
    void Update() override {
        phase += speed * Time::deltaTime();
        Place();
    }

private:
    void Place() {
        // The height uses twice the phase, which gives two bobs per round. With the defaults and a
        // centre at height 0 it stays between 0.9 and 1.5.
        transform()->SetPosition(center + Vector3{std::cos(phase) * radius,
                                                  height + 0.3f * std::sin(phase * 2.0f),
                                                  std::sin(phase) * radius});
    }
};

// The demo's button: counts presses on its label and fires the fountain again.
class PressCounter : public Behaviour {
public:
    // Both links are filled in by BuildInterface after the component is added. Pressed checks them
    // one by one, so a press still counts when a target is gone.
    Ref<Text> label;
    Ref<ParticleSystem> burst;
    int presses = 0;
    void Awake() override {
        // Needs a Button on the same object before this component is added, since the result is
        // used unchecked.
        GetComponent<Button>()->onClick.AddListener([this] { Pressed(); }, this);
    }

private:
    void Pressed() {
        ++presses;
        if (Text* t = label.get())
            t->SetText("Pressed <b>" + std::to_string(presses) + "</b>");
        if (ParticleSystem* p = burst.get())
            p->Play();
    }
};

// Meshes and materials of the scene, alive as long as the scene.
class DemoAssets : public Behaviour {
public:
    // Owned here, while the renderers receive bare pointers. The holder must therefore live at
    // least as long as the objects that draw with them.
    std::unique_ptr<Mesh> island, rock, trunk, crown, mill, roof, blade, gem;
    std::unique_ptr<Material> lit, glow;
};

// Three stacked six-sided rings, given by base, bottom radius, top radius and height. The cliff
// spans -1.6 to -0.6, the sand -0.6 to -0.1 and the grass -0.1 to 0.1, so things that stand on the
// island are placed at y = 0.1. The cliff's top radius equals the sand's bottom radius, 4.3, which
// closes the seam.
std::unique_ptr<Mesh> BuildIsland() {
    MeshBuilder b;
    // A colour holds for the shapes added after it, until the next SetColor.
    b.SetColor(Color(0.91f, 0.80f, 0.56f));  // sand
    b.AddFrustum({0, -0.6f, 0}, 4.3f, 4.6f, 0.5f, 6);
    b.SetColor(Color(0.47f, 0.76f, 0.36f));  // grass
    b.AddFrustum({0, -0.1f, 0}, 4.0f, 3.9f, 0.2f, 6);
    b.SetColor(Color(0.55f, 0.42f, 0.32f));  // cliff below the water line
    b.AddFrustum({0, -1.6f, 0}, 3.4f, 4.3f, 1.0f, 6);
    return b.Build("Island");
}

std::unique_ptr<Mesh> BuildMill() {
    MeshBuilder b;
    b.SetColor(Color(0.96f, 0.93f, 0.86f));
    b.AddFrustum({0, 0, 0}, 0.55f, 0.42f, 1.8f, 8);
    b.SetColor(Color(0.60f, 0.40f, 0.28f));
    // On the -z side, which faces the main camera.
    b.AddBox({0, 0.35f, -0.45f}, {0.3f, 0.5f, 0.08f});  // door
    return b.Build("Mill");
}

// The position is local to the parent, or in world space without one. Mesh and material are
// shared, not owned, and the object is returned so that callers can scale it or add to it.
GameObject* MeshObject(const std::string& name, Mesh* mesh, Material* material, Vector3 position,
                       Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(material);
    return go;
}

void BuildWorld(DemoAssets& a) {
    // An index, not a mask: the cameras below shift 1 by it to get the layer's bit. The layer must
    // be defined by now, which RegisterDemoScene sees to.
    int second = LayerMask::NameToLayer("SecondCameraRender");

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 50.0f;
    cam->backgroundColor = Color(0.42f, 0.74f, 0.93f);
    // Leaves out the second camera's layer, or the main camera could draw those objects as well.
    cam->cullingMask = LayerMask::Everything & ~(1 << second);
    camGo->transform()->SetPosition({0, 11.0f, -12.5f});
    camGo->transform()->LookAt({0, -0.4f, 0.9f});

    // Draws only its layer, on top of the world.
    GameObject* secondGo = GameObject::Create("Shop Camera");
    auto* secondCam = secondGo->AddComponent<Camera>();
    // A higher depth draws later. Clearing depth but not colour keeps the main camera's picture
    // while stopping the world's depth from hiding this layer.
    secondCam->depth = 1.0f;
    secondCam->clearFlags = CameraClearFlags::Depth;
    secondCam->cullingMask = 1 << second;
    secondCam->orthographic = true;
    secondCam->orthographicSize = 5.0f;
    // Far off to the side, so what this camera looks at lies well away from the island.
    secondGo->transform()->SetPosition({100, 0, -10});

    GameObject* lightGo = GameObject::Create("Sun");
    auto* light = lightGo->AddComponent<Light>();
    light->color = Color(1.0f, 0.96f, 0.88f);
    light->intensity = 0.72f;
    lightGo->transform()->SetEulerAngles({42, -35, 0});

    // One builder makes several meshes in turn. This counts on Build leaving it empty; otherwise
    // the trunk would contain the rock as well.
    MeshBuilder b;
    a.island = BuildIsland();
    b.SetColor(Color(0.62f, 0.64f, 0.66f));
    b.AddSphere({0, 0, 0}, 0.45f, 0);
    a.rock = b.Build("Rock");
    b.SetColor(Color(0.55f, 0.37f, 0.24f));
    b.AddCylinder({0, 0, 0}, 0.12f, 0.6f, 6);
    a.trunk = b.Build("Trunk");
    // White, so that the tint set per tree decides the crown's colour.
    b.SetColor(Color::white());
    b.AddFrustum({0, 0.5f, 0}, 0.62f, 0.0f, 1.3f, 7);
    a.crown = b.Build("Crown");
    a.mill = BuildMill();
    b.SetColor(Color(0.85f, 0.33f, 0.26f));
    b.AddFrustum({0, 0, 0}, 0.62f, 0.0f, 0.7f, 8);
    a.roof = b.Build("Roof");
    b.SetColor(Color(0.98f, 0.96f, 0.90f));
    // Each arm is 1.5 long and centred 0.75 out, so it reaches from the hub at the origin to 1.5.
    b.AddBox({0, 0.75f, 0}, {0.16f, 1.5f, 0.04f});
    b.AddBox({0, -0.75f, 0}, {0.16f, 1.5f, 0.04f});
    b.AddBox({0.75f, 0, 0}, {1.5f, 0.16f, 0.04f});
    b.AddBox({-0.75f, 0, 0}, {1.5f, 0.16f, 0.04f});
    a.blade = b.Build("Blades");
    b.SetColor(Color(0.55f, 0.85f, 0.95f));
    b.AddSphere({0, 0, 0}, 1.0f, 0);
    a.gem = b.Build("Gem");

    a.lit = std::make_unique<Material>("Lit");
    a.glow = std::make_unique<Material>("Glow", Shading::Unlit, BlendMode::Additive);

    MeshObject("Island", a.island.get(), a.lit.get(), {0, 0, 0});
    // Roof and blades are children of the mill, so their positions are measured from its base and
    // they move with it.
    GameObject* mill = MeshObject("Mill", a.mill.get(), a.lit.get(), {0, 0.1f, 0.6f});
    MeshObject("Roof", a.roof.get(), a.lit.get(), {0, 1.9f, 0}, mill->transform());
    GameObject* blades =
        MeshObject("Blades", a.blade.get(), a.lit.get(), {0, 1.55f, -0.5f}, mill->transform());
    blades->AddComponent<Spin>()->degreesPerSecond = 0.0f;
    blades->transform()->SetLocalEulerAngles({0, 0, 20});

    // Trees share one trunk and one crown mesh: one instanced call each, coloured per tree.
    const Vector3 trees[] = {{-2.4f, 0.1f, 1.2f}, {-1.6f, 0.1f, 2.4f},  {2.5f, 0.1f, 1.5f},
                             {1.5f, 0.1f, 2.6f},  {-2.8f, 0.1f, -0.6f}, {2.9f, 0.1f, -0.4f}};
    const Color crowns[] = {Color(0.30f, 0.62f, 0.30f), Color(0.36f, 0.70f, 0.33f),
                            Color(0.26f, 0.56f, 0.32f)};
    // The bound must match the number of positions in trees.
    for (int i = 0; i < 6; ++i) {
        GameObject* t = MeshObject("Tree", a.trunk.get(), a.lit.get(), trees[i]);
        GameObject* c = MeshObject("Crown", a.crown.get(), a.lit.get(), {0, 0, 0}, t->transform());
        // The tint lives on the renderer, not in the material. Colouring the shared material would
        // change everything else drawn with it.
        MaterialPropertyBlock block;
        block.SetColor("_Color", crowns[i % 3]);
        c->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
        // Gives 0.85, 0.95 and 1.05 in turn. Colour and size both follow i % 3, so trees 0 and 3
        // look alike. The crown is a child of the trunk and scales with it.
        float s = 0.85f + 0.1f * static_cast<float>(i % 3);
        t->transform()->SetLocalScale({s, s, s});
    }
    MeshObject("Rock", a.rock.get(), a.lit.get(), {1.1f, 0.15f, -1.9f});
    MeshObject("Rock", a.rock.get(), a.lit.get(), {-0.9f, 0.1f, -2.3f})
        ->transform()
        ->SetLocalScale({0.6f, 0.5f, 0.6f});

    // A sun sprite that always faces the camera.
    GameObject* sun = GameObject::Create("Sun Sprite");
    auto* sr = sun->AddComponent<SpriteRenderer>();
    sr->SetSprite(BuiltinSprites::Circle());
    sr->SetColor(Color(1.0f, 0.86f, 0.30f));
    sr->billboard = true;
    // Up in the sky at the left, below the panel, wherever the screen's shape puts that.
    Vector3 sky =
        cam->ScreenToWorldPoint({Screen::width() * 0.13f, Screen::height() * 0.66f, 16.0f});
    // Worked out once from the camera pose set earlier, 16 units in front of it, so a later change
    // of the screen's size does not move the sun.
    sun->transform()->SetPosition(sky);
    sun->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});

    // A spark flying round the island with its trail.
    GameObject* spark = GameObject::Create("Spark");
    auto* orbit = spark->AddComponent<Orbit>();
    orbit->center = {0, 0, 0.4f};
    auto* trail = spark->AddComponent<TrailRenderer>();
    // In 1.1 seconds the spark turns 1.1 * 1.4 = 1.54 radians, so the trail covers about a quarter
    // of the circle.
    trail->time = 1.1f;
    trail->startWidth = 0.4f;
    trail->startColor = Color(1.0f, 0.97f, 0.75f, 1.0f);
    // Zero alpha lets the tail fade out instead of ending in an edge.
    trail->endColor = Color(1.0f, 0.55f, 0.25f, 0.0f);
    auto* head = spark->AddComponent<SpriteRenderer>();
    head->SetSprite(BuiltinSprites::SoftDot());
    head->SetColor(Color(1.0f, 0.95f, 0.7f));
    head->billboard = true;
    spark->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});

    // A looping fountain of coins above the mill.
    GameObject* fountain = GameObject::Create("Fountain");
    // Above the mill, at the same x and z. The scene's builder finds this object by its name, so a
    // new name must be changed there too.
    fountain->transform()->SetPosition({0, 2.4f, 0.6f});
    auto* ps = fountain->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->duration = 1.2f;
    ps->shape = ParticleShape::Cone;
    ps->coneAngle = 30.0f;
    ps->startSpeed = {2.5f, 4.0f};
    ps->startSize = {0.15f, 0.3f};
    ps->startLifetime = {0.9f, 1.3f};
    ps->gravityModifier = 0.5f;
    ps->startColorA = Color(1.0f, 0.85f, 0.2f);
    ps->startColorB = Color(1.0f, 0.6f, 0.15f);
    ps->endTint = Color(1, 1, 1, 0.9f);
    ps->endSizeFactor = 0.3f;
    // Sends out 24 coins at the start of each 1.2 second loop. As they live 0.9 to 1.3 seconds,
    // the last of one burst can overlap the next.
    ps->bursts = {{0.0f, 24}};
    ps->SetSprite(BuiltinSprites::Circle());

    // Seen only by the shop camera.
    GameObject* gem = MeshObject("Gem", a.gem.get(), a.lit.get(), {102.2f, -3.0f, 0});
    // This layer is what hides the gem from the main camera and shows it to the shop camera, 2.2
    // units right of that camera's axis and 3 below it.
    gem->SetLayer(second);
    gem->transform()->SetLocalScale({0.45f, 0.45f, 0.45f});
    gem->AddComponent<Spin>()->degreesPerSecond = 60.0f;
}

// Expects a fountain that is not null and carries a ParticleSystem. In the Place calls the two
// anchors come first, then the pivot, the offset and the size; an offset from a top anchor is
// negative to go down.
void BuildInterface(GameObject* fountain) {
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Transform* root = canvas->transform();

    Image* panel = UIFactory::CreateImage("Panel", root, BuiltinSprites::RoundedRect(),
                                          Color(1.0f, 1.0f, 1.0f, 0.92f));
    UIFactory::Place(panel->rectTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -90}, {940, 420});
    panel->pixelsPerUnitMultiplier = 0.6f;

    Text* title = UIFactory::CreateText(
        "Title", panel->transform(),
        "<b>Tessel Isles</b>\n<size=60%><color=#5a7d2a>engine demo</color></size>", 88,
        Color(0.20f, 0.24f, 0.30f));
    // The anchors span the panel's width, so the size's x is a difference from it: 940 - 60 = 880
    // units wide.
    UIFactory::Place(title->rectTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 200});
    title->lineSpacing = 0.95f;

    Text* body = UIFactory::CreateText(
        "Body", panel->transform(),
        "Lit meshes, a <color=orange>sprite</color>, <i>particles</i>, a trail and this "
        "<b>rich text</b>.",
        40, Color(0.30f, 0.34f, 0.40f));
    UIFactory::Place(body->rectTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 36}, {-80, 150});
    // The font size is fitted to the box between the two limits below, in place of the 40 given
    // above.
    body->autoSize = true;
    body->fontSizeMin = 24;
    body->fontSizeMax = 44;

    Button* button = UIFactory::CreateButton("Button", root, "Press me");
    UIFactory::Place(button->GetComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                     {0, 150}, {520, 150});
    auto* counter = button->gameObject()->AddComponent<PressCounter>();
    // Relies on CreateButton making the label the button's first child.
    counter->label = button->transform()->GetChild(0)->GetComponent<Text>();
    counter->burst = fountain->GetComponent<ParticleSystem>();

    // A fill gauge, half full.
    Image* back = UIFactory::CreateImage("Gauge", root, BuiltinSprites::RoundedRect(),
                                         Color(0.18f, 0.22f, 0.28f, 0.55f));
    // The button reaches from 150 to 300 above the bottom edge, so starting at 340 leaves a gap of
    // 40.
    UIFactory::Place(back->rectTransform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 340}, {520, 44});
    back->pixelsPerUnitMultiplier = 1.1f;
    Image* fill = UIFactory::CreateImage("Fill", back->transform(), BuiltinSprites::RoundedRect(),
                                         Color(1.0f, 0.78f, 0.22f));
    // An inset of 6 on each side leaves a bar of 508 by 32 inside the 520 by 44 frame.
    UIFactory::Stretch(fill->rectTransform(), 6);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    // Takes effect through the Filled type set above: 0.62 of 508 shows about 315 units.
    fill->SetFillAmount(0.62f);
}

}  // namespace

void RegisterDemoScene(engine::World& world) {
    // Runs at registration, ahead of the scene's builder, which looks a layer up by name.
    DefineLayers(world);
    world.RegisterScene("Demo", [] {
        GameObject* holder = GameObject::Create("Demo");
        auto* assets = holder->AddComponent<DemoAssets>();
        BuildWorld(*assets);
        // Has to follow BuildWorld, which creates the fountain.
        BuildInterface(World::Current().Find("Fountain"));
    });
}

}  // namespace content
