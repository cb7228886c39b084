/*
 * Turns the saved-game records into JSON text by walking each record's field list. WriteRecord
 * hands a record to WriteFields, which sends each field to the WriteValue overload for its type;
 * lists and nested records lead back into the same functions, so the whole tree is written by
 * recursion. A newly listed field needs no change here as long as its type has an overload.
 */
#include "game/persistence/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/FloatChars.h"
#include "game/persistence/RecordFields.h"

namespace tessel {

// Converts by way of text to avoid the digits a plain cast brings in: if 0.1f is written as 0.1,
// the result is the double 0.1, not 0.10000000149011612. JSON has no NaN or infinity, so those
// become 0.
double JsonFloat(float value) {
    if (!std::isfinite(value))
        return 0.0;
    char buffer[32];
    auto written = engine::FloatToChars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    if (engine::FloatFromChars(buffer, written.ptr, shortest).ec != std::errc())
        return static_cast<double>(value);
    return shortest;
}

// --- writing text directly, walking each record's field list

namespace {

void WriteValue(JsonWriter& w, int value) {
    w.Int(value);
}
void WriteValue(JsonWriter& w, bool value) {
    w.Bool(value);
}

void WriteValue(JsonWriter& w, engine::Vector2 v) {
    w.BeginObject();
    w.Key("x");
    w.Float(v.x);
    w.Key("y");
    w.Float(v.y);
    w.EndObject();
}

void WriteValue(JsonWriter& w, engine::Vector3 v) {
    w.BeginObject();
    w.Key("x");
    w.Float(v.x);
    w.Key("y");
    w.Float(v.y);
    w.Key("z");
    w.Float(v.z);
    w.EndObject();
}

// Enums are saved as numbers, so renumbering an enumerator changes what existing saves mean.
template <class E>
requires std::is_enum_v<E>
void WriteValue(JsonWriter& w, E value) {
    w.Int(static_cast<int>(value));
}

template <class T>
void WriteValue(JsonWriter& w, const std::vector<T>& list);

template <class R>
requires std::is_class_v<R>
void WriteValue(JsonWriter& w, const R& record) {
    WriteRecord(w, record);
}

// A vector is a class type too, so the record overload also matches; this one wins as the more
// specialized template.
template <class T>
void WriteValue(JsonWriter& w, const std::vector<T>& list) {
    w.BeginArray();
    for (const T& item : list)
        WriteValue(w, item);
    w.EndArray();
}

template <class R>
void WriteFields(JsonWriter& w, const R& record) {
    w.BeginObject();
    // The defaulted last parameter accepts fields listed with or without a rule; rules play no
    // part in writing.
    ForEachField(record, [&w](std::string_view key, const auto& value, FieldRule = {}) {
        w.Key(key);
        WriteValue(w, value);
    });
    w.EndObject();
}

}  // namespace

void WriteRecord(JsonWriter& w, const GameData& r) {
    WriteFields(w, r);
}
void WriteRecord(JsonWriter& w, const Island& r) {
    WriteFields(w, r);
}
void WriteRecord(JsonWriter& w, const FieldData& r) {
    WriteFields(w, r);
}
void WriteRecord(JsonWriter& w, const GridData& r) {
    WriteFields(w, r);
}
void WriteRecord(JsonWriter& w, const FieldBuyButtonData& r) {
    WriteFields(w, r);
}
void WriteRecord(JsonWriter& w, const UpgradeData& r) {
    WriteFields(w, r);
}
void WriteRecord(JsonWriter& w, const FieldSlotData& r) {
    WriteFields(w, r);
}

std::string WriteGameDataDocument(const GameData& gameData) {
    std::string text;
    // The same call with the same arguments as the controller's save, so both give the same text.
    JsonHelper::ToJsonInto<GameData>({&gameData, 1}, true, text);
    return text;
}

}  // namespace tessel
