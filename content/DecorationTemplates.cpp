/*
 * Describes how the decorations are put together and moved: trees of nodes carrying models, with
 * looping tweens on the nodes. RegisterDecorationTemplates stores the models first and then one
 * builder function per template, so a builder finds its meshes by name when it runs. Motions are
 * rows of constants that AddMotion copies into a TweenController. Where a thing moves in several
 * ways, the motions sit on nested nodes, so that they add up instead of writing the same
 * transform. The fishing boat also has an animator, which switches between two clips.
 */
#include "content/DecorationTemplates.h"

#include <cmath>
#include <string>

#include "content/DecorationModels.h"
#include "engine/core/AnimationClip.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "game/framework/PlayerAnimatorController.h"
#include "game/framework/TweenController.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;
using Velmora::MovementDirection;
using Velmora::MovementType;
using Velmora::RotationAxis;
using Velmora::TweenController;

// One looping motion as a row: what, about or along which axis, how far, how long, and the
// longest random wait before it starts (so that neighbours do not move in step).
struct Motion {
    MovementType type;
    RotationAxis axis;
    MovementDirection direction;
    float amount;  // degrees for swings, units for moves, degrees per loop for spins
    float seconds;
    float maxDelay;
};

constexpr Motion kBob{
    MovementType::BasicMovement, RotationAxis::Y, MovementDirection::Up, 0.05f, 1.8f, 1.5f};
constexpr Motion kRoll{
    MovementType::Oscillation, RotationAxis::Z, MovementDirection::Right, 4.0f, 2.6f, 2.0f};
constexpr Motion kSailFlutter{
    MovementType::Oscillation, RotationAxis::Y, MovementDirection::Right, 5.0f, 3.4f, 1.0f};
constexpr Motion kTreeSway{
    MovementType::Oscillation, RotationAxis::Z, MovementDirection::Right, 2.5f, 3.2f, 2.5f};
constexpr Motion kPalmSway{
    MovementType::Oscillation, RotationAxis::Z, MovementDirection::Right, 4.0f, 2.8f, 2.5f};
constexpr Motion kCloudDrift{
    MovementType::BasicMovement, RotationAxis::Y, MovementDirection::Right, 1.6f, 16.0f, 6.0f};
// At 30 degrees per loop of one second, a full circle takes 12 seconds.
constexpr Motion kGullCircle{
    MovementType::Circular, RotationAxis::Y, MovementDirection::Right, 30.0f, 1.0f, 0.0f};
constexpr Motion kGullGlide{
    MovementType::BasicMovement, RotationAxis::Y, MovementDirection::Up, 0.15f, 1.6f, 1.0f};
// No delay, so the two wings of a gull start together.
constexpr Motion kWingFlap{
    MovementType::Oscillation, RotationAxis::Z, MovementDirection::Right, 24.0f, 0.45f, 0.0f};
constexpr Motion kBuoyBob{
    MovementType::BasicMovement, RotationAxis::Y, MovementDirection::Up, 0.07f, 1.3f, 1.0f};
constexpr Motion kBuoyTilt{
    MovementType::Oscillation, RotationAxis::X, MovementDirection::Right, 7.0f, 2.1f, 1.0f};

// The amount goes into the speed, angle and range fields alike, so one row format serves swings,
// moves and spins. Spins run linear to keep an even speed from loop to loop; the rest ease in and
// out, slowing at the turning points. The sign touches maxDegree alone, and -1 gives the mirrored
// swing. A maxDelay of 0 switches the random wait off.
TweenController* AddMotion(GameObject* go, const Motion& m, float sign = 1.0f) {
    auto* c = go->AddComponent<TweenController>();
    c->type = m.type;
    c->ease = m.type == MovementType::Circular ? engine::Ease::Linear : engine::Ease::InOutSine;
    c->tweenTime = m.seconds;
    c->rotationAxis = m.axis;
    c->movementDirection = m.direction;
    c->rotationSpeed = m.amount;
    c->maxDegree = m.amount * sign;
    c->movementRange = m.amount;
    c->symmetrical = true;
    c->randomDelay = m.maxDelay > 0.0f;
    c->randomDelayLimits = {0.0f, m.maxDelay};
    return c;
}

GameObject* Node(const std::string& name, engine::Transform* parent, Vector3 position = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    return go;
}

// The mesh name doubles as the node's name and must be one that DecorationModels registers. Models
// start on the shared material; BuildCloud replaces it afterwards.
GameObject* Model(const std::string& mesh, engine::Transform* parent, Vector3 position = {}) {
    GameObject* go = Node(mesh, parent, position);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(DecorationModels::Mesh(mesh));
    renderer->SetSharedMaterial(DecorationModels::Material());
    return go;
}

GameObject* BuildSailboat() {
    GameObject* root = Node("Sailboat", nullptr);
    AddMotion(root, kBob);
    GameObject* hull = Model("Sailboat", root->transform());
    AddMotion(hull, kRoll);
    AddMotion(Model("Sail", hull->transform()), kSailFlutter);
    return root;
}

// A clip that cruises a loop of `radius` to the right of where the boat lies, heading along it.
engine::AnimationClip CruiseClip(float radius, float seconds) {
    engine::AnimationTrack position{"", engine::AnimatedProperty::LocalPosition, {}, false};
    engine::AnimationTrack heading{"", engine::AnimatedProperty::LocalEulerAngles, {}, false};
    const int steps = 24;
    // Runs to i = steps inclusive, giving 25 keys: the last repeats the starting point, which
    // closes the loop.
    for (int i = 0; i <= steps; ++i) {
        float degrees = 360.0f * static_cast<float>(i) / steps;
        float radians = degrees * 3.14159265f / 180.0f;
        float time = seconds * static_cast<float>(i) / steps;
        // The circle's centre lies at x = radius, so the route starts at the node's origin. For
        // radius 1.6 and 18 seconds, i = 6 gives time 4.5, position (1.6, 0, 1.6) and heading 90,
        // which turns +z to +x, the direction of travel there.
        position.keys.push_back(
            {time, {radius * (1.0f - std::cos(radians)), 0.0f, radius * std::sin(radians)}});
        // Headings climb to 360 rather than dropping back to 0, so that blending between the last
        // two keys does not spin the boat backwards.
        heading.keys.push_back({time, {0.0f, degrees, 0.0f}});
    }
    return engine::AnimationClip{seconds, true, {position, heading}};
}

// Lies still at its mooring (gently turning on its rope) until play begins, then sets off.
GameObject* BuildFishingBoat() {
    GameObject* root = Node("FishingBoat", nullptr);
    // The animator moves Route, not the root, so the root keeps the place and size it is given in
    // the scene.
    GameObject* route = Node("Route", root->transform());
    auto* animator = route->AddComponent<engine::Animator>();
    engine::AnimationClip moored{6.0f,
                                 true,
                                 {{"",
                                   engine::AnimatedProperty::LocalEulerAngles,
                                   {{0.0f, {0, -6, 0}}, {3.0f, {0, 6, 0}}, {6.0f, {0, -6, 0}}}}}};
    animator->AddState("Idle", moored);
    animator->AddState("Running", CruiseClip(1.6f, 18.0f));
    // The mode picks the clip: 1 leads to Running, 0 back to Idle. The state names in the
    // transitions have to match those added above.
    animator->AddParameter(Velmora::PlayerAnimatorController::ANIM_MODE,
                           engine::AnimatorParameterType::Int);
    animator->AddTransition(
        {"",
         "Running",
         {{Velmora::PlayerAnimatorController::ANIM_MODE, engine::AnimatorConditionMode::Equals, 1}},
         -1.0f,
         1.0f});
    animator->AddTransition(
        {"",
         "Idle",
         {{Velmora::PlayerAnimatorController::ANIM_MODE, engine::AnimatorConditionMode::Equals, 0}},
         -1.0f,
         1.0f});
    root->AddComponent<Velmora::PlayerAnimatorController>()->animator = animator;
    GameObject* bob = Node("Bob", route->transform());
    AddMotion(bob, kBob);
    AddMotion(Model("FishingBoat", bob->transform()), kRoll);
    return root;
}

GameObject* BuildTree(const char* mesh, const Motion& sway) {
    GameObject* root = Node(mesh, nullptr);
    // The trunk's foot is at the pivot's origin, so the tree sways from the ground up while the
    // root keeps its own rotation.
    GameObject* pivot = Node("Sway", root->transform());
    AddMotion(pivot, sway);
    Model(mesh, pivot->transform());
    return root;
}

GameObject* BuildCloud() {
    GameObject* root = Node("Cloud", nullptr);
    AddMotion(root, kCloudDrift);
    Model("Cloud", root->transform())
        ->GetComponent<engine::MeshRenderer>()
        ->SetSharedMaterial(DecorationModels::CloudMaterial());
    return root;
}

// A gull flying round its origin at `radius`, gliding up and down and beating its wings.
GameObject* BuildGullFlight() {
    const float radius = 2.5f;
    GameObject* root = Node("GullFlight", nullptr);
    GameObject* pivot = Node("Circle", root->transform());
    AddMotion(pivot, kGullCircle);
    GameObject* glide = Node("Glide", pivot->transform(), {radius, 0, 0});
    AddMotion(glide, kGullGlide);
    // The circle turns +z towards +x, so at +x the bird flies towards -z, banking inwards.
    GameObject* bird = Model("Gull", glide->transform());
    bird->transform()->SetLocalEulerAngles({0, 180, 12});
    GameObject* right = Model("Wing", bird->transform(), {0.05f, 0.04f, 0});
    AddMotion(right, kWingFlap);
    GameObject* left = Model("Wing", bird->transform(), {-0.05f, 0.04f, 0});
    left->transform()->SetLocalScale({-1, 1, 1});
    // The mirrored wing reaches along -x, where the same turn about z would lower it while the
    // right one rises; the reversed sign makes both beat up and down together.
    AddMotion(left, kWingFlap, -1.0f);
    return root;
}

GameObject* BuildBuoy() {
    GameObject* root = Node("Buoy", nullptr);
    AddMotion(root, kBuoyBob);
    AddMotion(Model("Buoy", root->transform()), kBuoyTilt);
    return root;
}

GameObject* BuildRock() {
    GameObject* root = Node("Rock", nullptr);
    Model("Rock", root->transform());
    return root;
}

}  // namespace

void RegisterDecorationTemplates(engine::World& world) {
    // One template stands for the whole set, so a repeated call registers nothing again. Sailboat
    // therefore has to stay among those registered below.
    if (world.HasTemplate("Sailboat"))
        return;
    DecorationModels::Register(world);
    world.RegisterTemplate("Sailboat", BuildSailboat);
    world.RegisterTemplate("FishingBoat", BuildFishingBoat);
    world.RegisterTemplate("RoundTree", [] { return BuildTree("RoundTree", kTreeSway); });
    world.RegisterTemplate("PineTree", [] { return BuildTree("PineTree", kTreeSway); });
    world.RegisterTemplate("PalmTree", [] { return BuildTree("PalmTree", kPalmSway); });
    world.RegisterTemplate("Cloud", BuildCloud);
    world.RegisterTemplate("GullFlight", BuildGullFlight);
    world.RegisterTemplate("Buoy", BuildBuoy);
    world.RegisterTemplate("Rock", BuildRock);
}

}  // namespace content
