/*
 * Turns a finger drag into body velocity. Update reads the touch into diff and keeps the object
 * within its side bounds, while FixedUpdate applies diff and the forward speed to the body in the
 * physics step. The two share diff and fastMode, and both use the drag only while ExecuteGame
 * holds.
 */
#include "game/framework/PlayerMovementController.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/framework/GameManager.h"
#include "game/framework/IOrthoCameraHolder.h"
#include "game/framework/PlayerMovementSettings.h"

namespace Velmora {

namespace {
constexpr float kFollow = 0.1f;  // share of the way the drag's start follows the finger
}

void PlayerMovementController::Awake() {
    if (auto* holder = engine::World::Current().FindObjectOfType<IOrthoCameraHolder>(true))
        orthoCamera = holder->OrthographicCamera();
    body = GetComponent<engine::Rigidbody>();
}

void PlayerMovementController::Update() {
    if (settings != nullptr) {
        engine::Vector3 p = transform()->position();
        // In the bounds, x is the lower and y the upper limit: with -2 and 2, a position of 2.5 is
        // put back to 2.
        float x =
            engine::Mathf::Clamp(p.x, settings->horizontalBounds.x, settings->horizontalBounds.y);
        if (x != p.x)
            transform()->SetPosition({x, p.y, p.z});
    }
    if (GameManager::Instance()->ExecuteGame()) {
        // The start moves a tenth of the way to the last finger position on each call: with the
        // start at 0 and the finger at 10 it goes to 1, then to 1.9. A finger held still thus
        // loses its steering bit by bit.
        firstPos = engine::Vector3::LerpUnclamped(firstPos, mousePos, kFollow);
        ReadTouch();
    }
    if (engine::Input::GetKeyDown("t"))
        fastMode = !fastMode;
}

void PlayerMovementController::ReadTouch() {
    engine::Camera* camera = orthoCamera.get();
    if (engine::Input::touchCount() == 0 || camera == nullptr)
        return;
    engine::Touch touch = engine::Input::GetTouch(0);
    engine::Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
    float sensitivity = settings != nullptr ? settings->sensitivity : 1.0f;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            firstPos = world;
            mousePos = world;
            break;
        case engine::TouchPhase::Moved:
        // Handled like Moved, so that diff keeps shrinking while the start catches up with a
        // resting finger.
        case engine::TouchPhase::Stationary:
            mousePos = world;
            diff = (mousePos - firstPos) * sensitivity;
            break;
        case engine::TouchPhase::Ended:
            diff = engine::Vector3::zero();
            break;
    }
}

void PlayerMovementController::FixedUpdate() {
    engine::Rigidbody* rigidbody = body.get();
    if (rigidbody == nullptr)
        return;
    float vertical = rigidbody->velocity.y;
    if (GameManager::Instance()->ExecuteGame() && settings != nullptr) {
        // The vertical speed is carried over as it is: scaling it every step would make it grow
        // without end.
        float pace = fastMode ? fastModeSpeedMultiplier : 1.0f;
        // With a pace of 3, a sideways 2 and a forward 5 become 6 and 15.
        rigidbody->velocity = {diff.x * pace, vertical, settings->forwardSpeed * pace};
    } else {
        rigidbody->velocity = {0.0f, vertical, 0.0f};
    }
}

}  // namespace Velmora
