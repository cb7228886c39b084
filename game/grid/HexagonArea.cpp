/*
 * Collects marked cells by trigger contact, then groups or destroys them. Contacts fill a list
 * that holds each cell once, and grouping empties it, so the next group starts from new contacts.
 * Start has to find the body first, because switching interaction on does nothing without it.
 */
#include "game/grid/HexagonArea.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/grid/GridID.h"

namespace tessel {

void HexagonArea::Start() {
    rigidbody = GetComponent<engine::Rigidbody>();
}

void HexagonArea::OnTriggerEnter(engine::Collider& other) {
    auto* id = other.GetComponent<GridID>();
    if (id == nullptr)
        return;
    if (std::find(interactedCells.begin(), interactedCells.end(), id) == interactedCells.end())
        interactedCells.push_back(id);
}

void HexagonArea::ActivateInteraction() {
    if (rigidbody != nullptr)
        rigidbody->isKinematic = false;
}

void HexagonArea::SetRadius() {
    // A radius of 2 gives a side of 2 * 2 + 3.5 = 7.5; the height stays 10.
    float side = 2.0f * static_cast<float>(radius) + 3.5f;
    transform()->SetLocalScale({side, 10.0f, side});
}

engine::GameObject* HexagonArea::GroupCells() {
    engine::GameObject* group = engine::GameObject::Create("Area" + std::to_string(radius));
    for (GridID* id : interactedCells) {
        if (id != nullptr && id->IsAlive())
            id->transform()->SetParent(group->transform());
    }
    group->SetActive(false);
    interactedCells.clear();
    return group;
}

void HexagonArea::DeleteGridIDs() {
    // Held weakly: a marked object below another one goes with it.
    std::vector<engine::Ref<GridID>> marked;
    // The search finishes before anything is destroyed, so the walk never runs over a hierarchy
    // that is changing.
    for (GridID* id : gameObject()->GetComponentsInChildren<GridID>(true))
        marked.emplace_back(id);
    for (const engine::Ref<GridID>& id : marked) {
        if (GridID* alive = id.get())
            engine::Object::DestroyImmediate(alive->gameObject());
    }
}

}  // namespace tessel
