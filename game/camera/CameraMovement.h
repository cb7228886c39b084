#pragma once

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/framework/Singleton.h"

namespace engine {
class TouchCamera;
class TouchInput;
class Transform;
struct Finger;
}  // namespace engine

namespace tessel {

class ClickableObject;
class PlayGridController;

// The island camera: keeps its offset to the ground, starts over the island that was active
// last, lets the finger pan it (through the touch camera on the same object) while no panel or
// pressable object holds the touch, flies out to show a newly opened island and back, and tells
// taps whether the finger moved the camera.
class CameraMovement : public Velmora::Singleton<CameraMovement> {
public:
    // Its position at start defines the offset.
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset;
    // How far the camera must travel after a finger-down for the touch to count as a pan.
    float threshold = 0.25f;
    engine::Vector3 lastPos;
    bool isMoved = false;
    bool canControl = true;
    bool controlTouchController = true;

    // How far beyond the last open island the finger may pan, as a share of the way to the next.
    float peekShare = 0.55f;
    // How far from an open island's centre the point the camera looks at may be panned.
    float panReach = 5.0f;

    void Awake() override;
    void Start() override;

    void CameraTouchInputStatus(bool active);
    void OnUIPanelClosed();
    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);
    void EnableControl(bool enable) { canControl = enable; }
    void CalculateOffset();
    void OnNewIslandActivated(PlayGridController* island);
    bool IsCameraMoved();

    // The camera is flying to or from a new island, or gliding after a pan.
    bool IsMoving() const;
    // Keeps the panning area over the open islands and a look at the next one.
    void UpdateBounds();

private:
    ClickableObject* NoCollectable() { return nullptr; }
    void StartFlight();
    void StopWaiting();

    engine::TouchCamera* touchCamera_ = nullptr;
    engine::TouchInput* touchInput_ = nullptr;
    engine::Vector3 flightDestination_;
    engine::Vector3 returnPoint_;
    int flights_ = 0;
    bool waitingToFly_ = false;
    engine::Subscriptions subscriptions_;
    // The one-shot wait for the panel to close or the piece to be let go before a flight.
    engine::Subscription flightWait_;
};

}  // namespace tessel
