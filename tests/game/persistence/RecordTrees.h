/*
 * Turns game records into JSON trees by calling a RecordToJson overload for each record type, with
 * the lists and vectors inside a record converted by the helpers above them. Keys appear in the
 * order they are assigned, so the order of the statements is part of the format: swapping two
 * lines changes the text and breaks a byte-for-byte comparison. Adding a field to a record means
 * adding it here at the same place as in the game's writer.
 */
#pragma once

// The saved records as trees of the JSON library, built field by field by hand: the reference
// the game's direct writer must match byte for byte, and a handy way to make documents to read.

#include <utility>
#include <vector>

#include "game/persistence/GameDataJson.h"

namespace tessel {

inline OrderedJson Vector2ToJson(engine::Vector2 v) {
    OrderedJson j = OrderedJson::object();
    // A bare float assigned to a JSON value would be widened to double, and 0.1f would then print
    // as 0.10000000149011612; JsonFloat stands between for that reason.
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
    return j;
}

inline OrderedJson Vector3ToJson(engine::Vector3 v) {
    OrderedJson j = OrderedJson::object();
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
    j["z"] = JsonFloat(v.z);
    return j;
}

// The RecordToJson overloads are declared further down and are found when the template is
// instantiated, through the namespace of the element type. A record type outside tessel would not
// be found this way. An empty list gives [] and not null, since the array is made before the loop.
template <class T>
inline OrderedJson ListToJson(const std::vector<T>& list) {
    OrderedJson array = OrderedJson::array();
    for (const T& item : list)
        array.push_back(RecordToJson(item));
    return array;
}

// Enums are saved as bare numbers, so FieldShape::Hexa is written as 1. Renumbering an enumerator
// would change the meaning of games already saved.
template <class E>
int EnumValue(E value) {
    return static_cast<int>(value);
}

inline OrderedJson RecordToJson(const UpgradeData& r) {
    OrderedJson j = OrderedJson::object();
    j["lengthLevel"] = r.lengthLevel;
    j["speedLevel"] = r.speedLevel;
    return j;
}

inline OrderedJson RecordToJson(const FieldData& r) {
    OrderedJson j = OrderedJson::object();
    j["shape"] = EnumValue(r.shape);
    j["plantType"] = EnumValue(r.plantType);
    j["position"] = Vector3ToJson(r.position);
    j["locatedCellCoords"] = Vector2ToJson(r.locatedCellCoords);
    return j;
}

inline OrderedJson RecordToJson(const GridData& r) {
    OrderedJson j = OrderedJson::object();
    j["coords"] = Vector2ToJson(r.coords);
    j["isEmpty"] = r.isEmpty;
    return j;
}

inline OrderedJson RecordToJson(const FieldBuyButtonData& r) {
    OrderedJson j = OrderedJson::object();
    j["type"] = EnumValue(r.type);
    return j;
}

inline OrderedJson RecordToJson(const FieldSlotData& r) {
    OrderedJson j = OrderedJson::object();
    j["slotIndex"] = r.slotIndex;
    j["holdingShape"] = EnumValue(r.holdingShape);
    j["holdingPlant"] = EnumValue(r.holdingPlant);
    return j;
}

inline OrderedJson RecordToJson(const Island& r) {
    OrderedJson j = OrderedJson::object();
    j["islandType"] = EnumValue(r.islandType);
    j["isPurchased"] = r.isPurchased;
    j["locatedFields"] = ListToJson(r.locatedFields);
    // The areas are plain enum values and not records, so ListToJson, which needs a RecordToJson
    // overload for its elements, cannot take them.
    OrderedJson areas = OrderedJson::array();
    for (AreaType area : r.activatedAreas)
        areas.push_back(EnumValue(area));
    j["activatedAreas"] = std::move(areas);
    j["filledGrids"] = ListToJson(r.filledGrids);
    j["purchasedButton"] = ListToJson(r.purchasedButton);
    j["upgradeData"] = RecordToJson(r.upgradeData);
    j["fieldSlots"] = ListToJson(r.fieldSlots);
    return j;
}

// Gives just the object with the islands; the outer {"name": [...]} of a saved document is not
// added here.
inline OrderedJson RecordToJson(const GameData& r) {
    OrderedJson j = OrderedJson::object();
    j["islands"] = ListToJson(r.islands);
    return j;
}

}  // namespace tessel
