#pragma once

// Every saved record's fields, in saved order, each with its JSON key: the one list that both
// the writer and the reader of the saved records walk, so that a field is named once.
//
// `ForEachField(record, field)` calls `field(key, member)` or `field(key, member, rule)` for
// each field, with `member` const when `record` is.

#include <concepts>
#include <type_traits>

#include "game/persistence/GameData.h"

namespace tessel {

// How a salvaging read treats a bad value of the field (a strict read rejects the input).
enum class FieldRule {
    LeaveRecordOut,       // the whole record is left out of its list
    KeepDefault,          // the field keeps its default and the record stays
    ClampIntoLevelRange,  // an upgrade level: a number is clamped into 0 up, anything else is 0
};

template <class R, class Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

template <RecordOf<UpgradeData> R, class Field>
void ForEachField(R& r, Field&& field) {
    field("lengthLevel", r.lengthLevel, FieldRule::ClampIntoLevelRange);
    field("speedLevel", r.speedLevel, FieldRule::ClampIntoLevelRange);
}

template <RecordOf<FieldData> R, class Field>
void ForEachField(R& r, Field&& field) {
    field("shape", r.shape);
    field("plantType", r.plantType);
    field("position", r.position);
    field("locatedCellCoords", r.locatedCellCoords);
}

template <RecordOf<GridData> R, class Field>
void ForEachField(R& r, Field&& field) {
    field("coords", r.coords);
    field("isEmpty", r.isEmpty);
}

template <RecordOf<FieldBuyButtonData> R, class Field>
void ForEachField(R& r, Field&& field) {
    field("type", r.type);
}

template <RecordOf<FieldSlotData> R, class Field>
void ForEachField(R& r, Field&& field) {
    field("slotIndex", r.slotIndex);
    field("holdingShape", r.holdingShape);
    field("holdingPlant", r.holdingPlant);
}

// Without its type an island cannot be placed; the island can do without any other field.
template <RecordOf<Island> R, class Field>
void ForEachField(R& r, Field&& field) {
    field("islandType", r.islandType);
    field("isPurchased", r.isPurchased, FieldRule::KeepDefault);
    field("locatedFields", r.locatedFields, FieldRule::KeepDefault);
    field("activatedAreas", r.activatedAreas, FieldRule::KeepDefault);
    field("filledGrids", r.filledGrids, FieldRule::KeepDefault);
    field("purchasedButton", r.purchasedButton, FieldRule::KeepDefault);
    field("upgradeData", r.upgradeData, FieldRule::KeepDefault);
    field("fieldSlots", r.fieldSlots, FieldRule::KeepDefault);
}

template <RecordOf<GameData> R, class Field>
void ForEachField(R& r, Field&& field) {
    field("islands", r.islands);
}

}  // namespace tessel
