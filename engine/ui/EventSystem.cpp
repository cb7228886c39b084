/*
 * Turns the primary pointer's state into press, release, click and drag calls on interface
 * elements. On a press, Process raycasts once and stores the nearest handler of each kind in the
 * hit object's ancestry; later frames talk to those stored handlers wherever the pointer goes. The
 * press lasts until the release or a scene unload, when EndPress clears it. Raycasts are answered
 * by the world's CanvasSystem.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace engine {

EventSystem::EventSystem() {
    // The lambda captures nothing and looks the system up on each query, so it holds no pointer to
    // an EventSystem that has been destroyed.
    Input::SetOverUIQuery([](Vector2 p) {
        EventSystem* es = World::Current().FindSystem<EventSystem>();
        return es != nullptr && es->IsPointerOverUI(p);
    });
}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::current() {
    return World::Current().System<EventSystem>();
}

bool EventSystem::IsPointerOverUI() {
    Vector3 p = Input::mousePosition();
    return current().IsPointerOverUI({p.x, p.y});
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

std::vector<UIRaycastHit> EventSystem::RaycastAll(Vector2 screenPoint) {
    return World::Current().System<CanvasSystem>().RaycastAll(screenPoint);
}

GameObject* EventSystem::pressedObject() const {
    return pressActive_ ? pressed_.get() : nullptr;
}

// Searches upwards from the object itself, so a press on a label inside a button reaches the
// button. Disabled or inactive handlers are passed over and the search goes on to the parents.
template <class H>
Behaviour* EventSystem::FindHandler(GameObject* from) {
    for (Transform* t = from != nullptr ? from->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b != nullptr && dynamic_cast<H*>(b) != nullptr && b->isActiveAndEnabled())
                return b;
        }
    }
    return nullptr;
}

GameObject* EventSystem::TopObject(Vector2 screenPoint) {
    std::vector<UIRaycastHit> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().graphic->gameObject();
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Pointer)
        return;
    Vector3 p = Input::mousePosition();
    // The input system has decided whose press this is, before any collider heard of it: a
    // press the world took stays the world's, even if a collider's hook opened a panel under
    // the finger.
    bool down = Input::GetMouseButtonDown(0) && Input::PressTakenByUI();
    // Held and up need no such filter: Process ignores them while no press is active.
    Process(down, Input::GetMouseButton(0), Input::GetMouseButtonUp(0), {p.x, p.y});
}

// Drops the press silently: no release, click or end of drag is sent.
void EventSystem::OnSceneUnload() {
    EndPress();
}

void EventSystem::EndPress() {
    pressActive_ = dragging_ = eligibleForClick_ = false;
    downHandler_.reset();
    upHandler_.reset();
    clickHandler_.reset();
    dragHandler_.reset();
    pressed_.reset();
}

void EventSystem::Process(bool down, bool held, bool up, Vector2 position) {
    PointerEventData data;
    data.position = position;
    if (down) {
        GameObject* top = TopObject(position);
        pressActive_ = true;
        dragging_ = false;
        eligibleForClick_ = true;
        pressPosition_ = lastPosition_ = position;
        pressed_ = top;
        downHandler_ = FindHandler<IPointerDownHandler>(top);
        upHandler_ = FindHandler<IPointerUpHandler>(top);
        clickHandler_ = FindHandler<IPointerClickHandler>(top);
        dragHandler_ = FindHandler<IDragHandler>(top);
        data.pressPosition = position;
        data.pressed = top;
        if (auto* h = dynamic_cast<IPointerDownHandler*>(downHandler_.get()))
            h->OnPointerDown(data);
    }
    // Also stops here if OnPointerDown itself ended the press.
    if (!pressActive_)
        return;
    data.pressPosition = pressPosition_;
    data.pressed = pressed_.get();
    // Movement since the previous call, not since the press; zero in the frame of the press.
    data.delta = position - lastPosition_;
    if (held && !down) {
        // With the default threshold of 10, a press at (100, 100) becomes a drag at (106, 108),
        // which is exactly 10 away.
        if (!dragging_ && dragHandler_ &&
            Vector2::Distance(position, pressPosition_) >= dragThreshold) {
            dragging_ = true;
            data.dragging = true;
            // The drag takes over: the pressed element lets go without a click.
            if (upHandler_ && upHandler_ != dragHandler_) {
                if (auto* h = dynamic_cast<IPointerUpHandler*>(upHandler_.get()))
                    h->OnPointerUp(data);
                // Cleared so that the real release does not send a second OnPointerUp.
                upHandler_.reset();
            }
            // A behaviour that handles both drag and click stays eligible, so it can still get a
            // click after dragging.
            if (clickHandler_ != dragHandler_)
                eligibleForClick_ = false;
            if (auto* h = dynamic_cast<IDragHandler*>(dragHandler_.get()))
                h->OnBeginDrag(data);
        }
        // Runs in the starting frame too, right after OnBeginDrag. A pointer held still sends
        // nothing.
        if (dragging_ && !(data.delta == Vector2::zero())) {
            data.dragging = true;
            if (auto* h = dynamic_cast<IDragHandler*>(dragHandler_.get()))
                h->OnDrag(data);
        }
    }
    lastPosition_ = position;
    if (up) {
        data.dragging = dragging_;
        if (auto* h = dynamic_cast<IPointerUpHandler*>(upHandler_.get()))
            h->OnPointerUp(data);
        // The release point is raycast again and must lead to the same click handler. Pressing a
        // button's label and releasing on its background counts; releasing on another button does
        // not.
        if (eligibleForClick_ && clickHandler_) {
            GameObject* top = TopObject(position);
            if (FindHandler<IPointerClickHandler>(top) == clickHandler_.get())
                if (auto* h = dynamic_cast<IPointerClickHandler*>(clickHandler_.get()))
                    h->OnPointerClick(data);
        }
        if (dragging_)
            if (auto* h = dynamic_cast<IDragHandler*>(dragHandler_.get()))
                h->OnEndDrag(data);
        // Comes last, so pressedObject() still answers during the release, click and end-of-drag
        // calls.
        EndPress();
    }
}

}  // namespace engine
