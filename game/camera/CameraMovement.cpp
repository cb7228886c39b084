/*
 * Moves the camera over the islands, by finger and by scripted flights. An island is viewed from
 * its position plus `offset`, which Start measures. Panning itself is done by the touch camera;
 * the handlers here switch it on or off and set its bounds. A newly opened island turns touch off,
 * waits while a panel is open or a piece is selected, then the camera flies out, pauses, returns
 * and gets touch back.
 */
#include "game/camera/CameraMovement.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInput.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/PrefManager.h"

namespace tessel {

namespace {

constexpr float kFlightRise = 3.5f;
constexpr float kFlightOutSeconds = 1.0f;
constexpr float kFlightPauseSeconds = 2.7f;
constexpr float kFlightBackSeconds = 0.5f;
const HandlerKey kWaitKey{1};

}  // namespace

void CameraMovement::Awake() {
    touchCamera_ = GetComponent<engine::TouchCamera>();
    touchInput_ = GetComponent<engine::TouchInput>();
    ActionManager::IsMouseOverCollectable.Assign<&CameraMovement::NoCollectable>(this);
    ActionManager::CameraTouchInputStatus.Assign<&CameraMovement::CameraTouchInputStatus>(this);
    subscriptions_ +=
        ActionManager::OnUIPanelClosed.Subscribe<&CameraMovement::OnUIPanelClosed>(this);
    subscriptions_ +=
        ActionManager::OnNewIslandActivated.Subscribe<&CameraMovement::OnNewIslandActivated>(this);
    ActionManager::IsCameraMoved.Assign<&CameraMovement::IsCameraMoved>(this);
}

void CameraMovement::Start() {
    // Must run before the camera is placed over an island, or the offset would include that
    // island's position.
    CalculateOffset();
    auto last = static_cast<IslandType>(PrefManager::LastActiveIsland());
    if (PlayGridController* island = ActionManager::GetPlayGridController.Ask(last))
        transform()->SetPosition(island->transform()->position() + offset);
    if (touchInput_ != nullptr) {
        subscriptions_ += touchInput_->onFingerDown.Subscribe<&CameraMovement::OnFingerDown>(this);
        subscriptions_ += touchInput_->onFingerUp.Subscribe<&CameraMovement::OnFingerUp>(this);
    }
    UpdateBounds();
}

void CameraMovement::CalculateOffset() {
    engine::Transform* t = target.get();
    offset = transform()->position() - (t != nullptr ? t->position() : engine::Vector3::zero());
}

void CameraMovement::CameraTouchInputStatus(bool active) {
    if (touchCamera_ != nullptr)
        touchCamera_->SetEnabled(active);
    // OnFingerUp checks this flag, so while it is false a lifted finger cannot switch the touch
    // camera back on.
    controlTouchController = active;
}

void CameraMovement::OnUIPanelClosed() {
    // Another panel may still be open; touch then stays off until that one closes too.
    if (!ActionManager::HasActiveUIPanel.Ask())
        CameraTouchInputStatus(true);
}

void CameraMovement::OnFingerDown(const engine::Finger&) {
    if (!controlTouchController)
        return;
    UpdateBounds();
    isMoved = false;
    // IsCameraMoved measures from here in a straight line, so a pan that ends where it began
    // counts as no move.
    lastPos = transform()->position();
    if ((!canControl || ActionManager::IsMouseOverCollectable.Ask() != nullptr) &&
        touchCamera_ != nullptr)
        touchCamera_->SetEnabled(false);
}

void CameraMovement::OnFingerUp(const engine::Finger&) {
    if (controlTouchController && !ActionManager::HasActiveUIPanel.Ask() && touchCamera_ != nullptr)
        touchCamera_->SetEnabled(true);
}

bool CameraMovement::IsCameraMoved() {
    isMoved = engine::Vector3::Distance(lastPos, transform()->position()) > threshold;
    return isMoved;
}

void CameraMovement::OnNewIslandActivated(PlayGridController* island) {
    if (island == nullptr)
        return;
    CameraTouchInputStatus(false);
    UpdateBounds();
    returnPoint_ = transform()->position();
    flightDestination_ =
        island->transform()->position() + offset + engine::Vector3{0.0f, kFlightRise, 0.0f};
    // Drops the wait for an earlier island that has not been flown to yet; the latest destination
    // replaces it.
    StopWaiting();
    if (ActionManager::HasActiveUIPanel.Ask()) {
        flightWait_ =
            ActionManager::OnUIPanelClosed.Subscribe(this, kWaitKey, [this] { StartFlight(); });
        waitingToFly_ = true;
    } else if (ActionManager::HasAnySelectedField.Ask() != nullptr) {
        flightWait_ = ActionManager::OnSelectedItemLeaved.Subscribe(this, kWaitKey,
                                                                    [this] { StartFlight(); });
        waitingToFly_ = true;
    } else {
        StartFlight();
    }
}

void CameraMovement::StopWaiting() {
    flightWait_.Reset();
    waitingToFly_ = false;
}

void CameraMovement::StartFlight() {
    // Ends the wait first, so that later panel closings or releases do not start the same flight
    // again.
    StopWaiting();
    // A count keeps IsMoving true until the last of overlapping flights has landed; a single
    // flight holds it for 1 + 2.7 + 0.5 = 4.2 seconds.
    ++flights_;
    // Copied for the callbacks, because another new island overwrites returnPoint_ while this
    // flight is still under way.
    engine::Vector3 back = returnPoint_;
    engine::Tweens::Move(transform(), flightDestination_, kFlightOutSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .OnComplete([this, back, life = life()] {
            // The tween can outlive this component, so the life record is checked before any
            // member is touched.
            if (!life->alive)
                return;
            engine::Tweens::Move(transform(), back, kFlightBackSeconds)
                .SetEase(engine::Ease::InSine)
                .SetDelay(kFlightPauseSeconds)
                .SetUpdate(engine::TweenUpdate::Fixed)
                .OnComplete([this, life] {
                    if (!life->alive)
                        return;
                    --flights_;
                    CameraTouchInputStatus(true);
                });
        });
}

bool CameraMovement::IsMoving() const {
    if (flights_ > 0)
        return true;
    return touchCamera_ != nullptr && touchCamera_->isActiveAndEnabled() &&
           touchCamera_->velocity().magnitude() > 0.01f;
}

void CameraMovement::UpdateBounds() {
    if (touchCamera_ == nullptr)
        return;
    std::vector<PlayGridController*> open = ActionManager::GetPurchasedPlayGridControllers.Ask();
    if (open.empty())
        return;
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float z = open.front()->transform()->position().z;
    for (PlayGridController* island : open) {
        float x = island->transform()->position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    // Relies on the list ending with the furthest open island. With open islands at x 0 and 20 and
    // the next at 40, maxX becomes 20 + 20 * 0.55 = 31, and panReach then extends the range to
    // -5..36.
    auto next = static_cast<IslandType>(static_cast<int>(open.back()->islandType) + 1);
    if (PlayGridController* peek = ActionManager::GetPlayGridController.Ask(next))
        maxX += (peek->transform()->position().x - maxX) * peekShare;
    engine::Vector3 low{minX - panReach, -1.0f, z - panReach};
    engine::Vector3 high{maxX + panReach, 1.0f, z + panReach};
    touchCamera_->useBounds = true;
    // The bounds limit the camera itself, not the ground point it looks at, so both corners are
    // shifted by the offset.
    touchCamera_->bounds.SetMinMax(low + offset, high + offset);
}

}  // namespace tessel
