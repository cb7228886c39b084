/*
 * Three writers describe the pieces: "pieces" for one island at a time, "held" for the piece being
 * carried, and a "DigButton" entry among the interface elements. They look the objects up when
 * they are called, so nothing is cached between dumps. PieceJson and Coords give the shared form
 * of a placed piece and of a cell position. An empty optional means that there is nothing to ask,
 * while a null value means that the answer is "none".
 */
#include "game/statedump/FieldStateKeys.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/farming/PlantController.h"
#include "game/fields/DigButtonController.h"
#include "game/fields/FieldController.h"
#include "game/fields/PlayerController.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/statedump/StateDump.h"

namespace tessel {

namespace {

using Json = StateDump::Json;

// The height of a placed piece's top above its origin, where a finger would touch it.
constexpr float kPieceTop = 0.2f;

// Cell coordinates are whole numbers kept in a float vector, and the casts write them as integers:
// (3.0, 5.0) becomes [3, 5].
Json Coords(engine::Vector2 coords) {
    return Json::array({static_cast<int>(coords.x), static_cast<int>(coords.y)});
}

Json PieceJson(const FieldController& field) {
    Json json = Json::object();
    json["shape"] = static_cast<int>(field.Shape());
    json["plant"] = static_cast<int>(field.PlantType());
    json["coords"] = Coords(field.LocatedCellCoords());
    json["screen"] = StateDump::ScreenPoint(field.transform()->position() +
                                            engine::Vector3{0.0f, kPieceTop, 0.0f});
    Json plants = Json::array();
    // The states are listed in the order of the field's own plant list, so an entry's place
    // identifies the plant.
    for (const PlantController* plant : field.Plants())
        plants.push_back(static_cast<int>(plant->CurrentState()));
    json["plants"] = std::move(plants);
    return json;
}

}  // namespace

void RegisterFieldStateKeys(StateDump& dump) {
    dump.SetIslandKey("pieces", [](IslandType type) -> std::optional<Json> {
        engine::World* world = engine::World::CurrentOrNull();
        if (world == nullptr)
            return std::nullopt;
        Json pieces = Json::array();
        for (const FieldController* field : world->FindObjectsOfType<FieldController>()) {
            const PlayGridController* grid = field->ActiveGridController();
            // A piece that is not located, or has no grid, is in no island's list. The null test
            // must come before the grid is asked for its type. An island without pieces gets an
            // empty array.
            if (field->IsLocated() && grid != nullptr && grid->GetIslandType() == type)
                pieces.push_back(PieceJson(*field));
        }
        return pieces;
    });
    dump.SetUiElements("DigButton", [](Json& ui) {
        DigButtonController* button = DigButtonController::Instance.get();
        if (button == nullptr)
            return;
        Json json = Json::object();
        json["visible"] = button->gameObject()->activeInHierarchy();
        engine::Collider* collider = button->contactCollider.get();
        // The active flag is required; a contact collider, where there is one, must be enabled as
        // well.
        json["interactable"] = button->active && (collider == nullptr || collider->enabled());
        engine::Text* cost = button->costText.get();
        json["text"] = cost != nullptr ? cost->text() : std::string();
        json["screen"] = StateDump::ScreenPoint(button->transform()->position());
        // The rectangle is measured on the collider of the button's own object, while
        // "interactable" looks at contactCollider.
        const auto* box = button->GetComponent<engine::Collider>();
        json["rect"] =
            json["visible"].get<bool>() && box != nullptr ? StateDump::ScreenRect(*box) : Json();
        ui["DigButton"] = std::move(json);
    });
    dump.SetKey("held", []() -> std::optional<Json> {
        PlayerController* player = PlayerController::Instance();
        if (player == nullptr)
            return std::nullopt;
        const FieldController* field = player->ActiveField();
        // With a player but no piece in hand the key is written as null; without a player it is
        // left out.
        if (field == nullptr)
            return Json(nullptr);
        Json json = Json::object();
        json["shape"] = static_cast<int>(field->Shape());
        json["plant"] = static_cast<int>(field->PlantType());
        json["fits"] = player->HeldFits();
        // There may be no cell under the held piece, and the target is then null.
        const GridCell* target = player->LastHitCell();
        json["target"] = target != nullptr ? Coords(target->Coords()) : Json(nullptr);
        return json;
    });
}

}  // namespace tessel
