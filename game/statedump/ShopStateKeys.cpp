/*
 * The shop is described in two places: the "shop" key lists the slots and what they hold, and a
 * group of interface elements lists the bin, the triangle button and the discard buttons. These
 * targets stand in the world, so their tap points and boxes come from colliders and not from
 * interface rectangles. SlotJson builds a slot and WorldElement a tap target, and both use
 * TapPoint. Everything is looked up again on each call.
 */
#include "game/statedump/ShopStateKeys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/fields/FieldController.h"
#include "game/shop/BuySpecificFieldButton.h"
#include "game/shop/DiscardButton.h"
#include "game/shop/FieldButtonController.h"
#include "game/shop/SlotRoomMark.h"
#include "game/shop/TrashButton.h"
#include "game/statedump/StateDump.h"

namespace tessel {

namespace {

using Json = StateDump::Json;

// The point a tap reaches: the middle of the object's collider, or its origin.
engine::Vector3 TapPoint(const engine::GameObject* object) {
    if (auto* collider = object->GetComponent<engine::Collider>())
        return collider->bounds().center;
    return object->transform()->position();
}

// An object takes taps only if it is shown and its own collider exists and is enabled; a collider
// on a child does not count.
bool TakesTaps(const engine::GameObject* object) {
    auto* collider = object->GetComponent<engine::Collider>();
    return object->activeInHierarchy() && collider != nullptr && collider->enabled();
}

// A hidden object keeps its entry and its text, but its point and box are null. A shown object
// without a collider still gets a point, its origin, with a null box and "interactable" false.
Json WorldElement(const engine::GameObject* object, const engine::Text* text) {
    Json element = Json::object();
    bool visible = object->activeInHierarchy();
    element["visible"] = visible;
    element["interactable"] = TakesTaps(object);
    if (text != nullptr)
        element["text"] = text->text();
    element["screen"] = visible ? StateDump::ScreenPoint(TapPoint(object)) : Json();
    // The box a tap reaches: its collider's, or nothing without one.
    auto* collider = object->GetComponent<engine::Collider>();
    element["rect"] = visible && collider != nullptr ? StateDump::ScreenRect(*collider) : Json();
    return element;
}

// Sorts by slot index, so the list does not depend on the order in which the world finds the
// objects. Slots with equal indices keep the order they were found in.
std::vector<FieldButtonController*> SlotsInOrder() {
    std::vector<FieldButtonController*> slots =
        engine::World::Current().FindObjectsOfType<FieldButtonController>(true);
    std::stable_sort(slots.begin(), slots.end(),
                     [](const FieldButtonController* a, const FieldButtonController* b) {
                         return a->Index() < b->Index();
                     });
    return slots;
}

Json SlotJson(const FieldButtonController& slot) {
    Json json = Json::object();
    json["slot"] = slot.Index();
    const FieldController* field = slot.ShownField();
    // An empty slot is still listed, with null for its shape and plant.
    json["shape"] = field != nullptr ? Json(static_cast<int>(field->Shape())) : Json();
    json["plant"] = field != nullptr ? Json(static_cast<int>(field->PlantType())) : Json();
    // Whether the piece has room on the island in view (in any of its turns); null: empty.
    const auto* room = slot.GetComponent<SlotRoomMark>();
    // The mark answers true for an empty slot, so emptiness is tested here first. The answer is
    // the one the mark last worked out; asking for it does not refresh it.
    json["fitsSomewhere"] =
        field == nullptr || room == nullptr ? Json() : Json(room->FitsSomewhere());
    json["screen"] = slot.gameObject()->activeInHierarchy()
                         ? StateDump::ScreenPoint(TapPoint(slot.gameObject()))
                         : Json();
    return json;
}

}  // namespace

void RegisterShopStateKeys(StateDump& dump) {
    dump.SetKey("shop", []() -> std::optional<Json> {
        std::vector<FieldButtonController*> slots = SlotsInOrder();
        // A world without slots leaves the key out instead of giving an empty list.
        if (slots.empty())
            return std::nullopt;
        Json json = Json::array();
        for (const FieldButtonController* slot : slots)
            json.push_back(SlotJson(*slot));
        return json;
    });
    dump.SetUiElements("shop", [](Json& ui) {
        engine::World& world = engine::World::Current();
        if (TrashButton* trash = world.FindObjectOfType<TrashButton>(true))
            ui["TrashButton"] = WorldElement(trash->gameObject(), nullptr);
        if (auto* triangle = world.FindObjectOfType<BuySpecificFieldButton>(true))
            ui["TriangleButton"] = WorldElement(triangle->gameObject(), triangle->costText.get());
        for (DiscardButton* discard : world.FindObjectsOfType<DiscardButton>(true)) {
            FieldButtonController* slot = discard->buttonController.get();
            // The slot's index is part of the element's name, so a discard button without a slot
            // cannot be listed.
            if (slot == nullptr)
                continue;
            Json element = WorldElement(discard->gameObject(), nullptr);
            // The button is there while its look is shown.
            const engine::GameObject* look = discard->discardGO.get();
            // The button's own object can be active while its look is hidden. The element built
            // above would then appear tappable, so the four fields that say so are overwritten.
            if (look == nullptr || !look->activeInHierarchy()) {
                element["visible"] = false;
                element["interactable"] = false;
                element["screen"] = Json();
                element["rect"] = Json();
            }
            // The button of slot 2 becomes "DiscardButton_2".
            ui["DiscardButton_" + std::to_string(slot->Index())] = std::move(element);
        }
    });
}

}  // namespace tessel
