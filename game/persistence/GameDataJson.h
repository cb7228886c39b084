#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/persistence/GameData.h"
#include "game/persistence/JsonWriter.h"

namespace tessel {

// The JSON form of the saved records: one key per field, named as the field, in declaration
// order; enumerations as their integer values; coordinate pairs and positions as objects with
// "x", "y" (and "z"); floats in the shortest text that reads back to the same float.
//
// The readers take absent keys as the record's defaults and ignore keys they do not know. A
// value of the wrong kind anywhere (a text where a list belongs, an enumeration value out of
// range, a number too large for its field) rejects the whole input: the target is left as it
// was and `error` names the place, e.g. "islands[2].locatedFields[0].shape: 40 is not a
// FieldShape (0 to 33)". The saved game's own reader (SalvageGameDataDocument) salvages instead.
using OrderedJson = nlohmann::ordered_json;

// The double whose shortest text is the float's own shortest text, so that JSON shows 0.9 for
// 0.9f (not 0.8999999761581421) and reads back the same float. Non-finite values, which JSON
// cannot hold, become 0.
double JsonFloat(float value);

// The record's JSON written straight as text: `writer` receives the record's object, laid out
// as the JSON library's dump of the same tree would lay it out.
void WriteRecord(JsonWriter& writer, const GameData& record);
void WriteRecord(JsonWriter& writer, const Island& record);
void WriteRecord(JsonWriter& writer, const FieldData& record);
void WriteRecord(JsonWriter& writer, const GridData& record);
void WriteRecord(JsonWriter& writer, const FieldBuyButtonData& record);
void WriteRecord(JsonWriter& writer, const UpgradeData& record);
void WriteRecord(JsonWriter& writer, const FieldSlotData& record);

// `path` is where the record sits in a larger document; it starts the error text.
[[nodiscard]] bool RecordFromJson(const OrderedJson& json, GameData& record, std::string* error,
                                  std::string_view path = {});
[[nodiscard]] bool RecordFromJson(const OrderedJson& json, Island& record, std::string* error,
                                  std::string_view path = {});
[[nodiscard]] bool RecordFromJson(const OrderedJson& json, FieldData& record, std::string* error,
                                  std::string_view path = {});
[[nodiscard]] bool RecordFromJson(const OrderedJson& json, GridData& record, std::string* error,
                                  std::string_view path = {});
[[nodiscard]] bool RecordFromJson(const OrderedJson& json, FieldBuyButtonData& record,
                                  std::string* error, std::string_view path = {});
[[nodiscard]] bool RecordFromJson(const OrderedJson& json, UpgradeData& record, std::string* error,
                                  std::string_view path = {});
[[nodiscard]] bool RecordFromJson(const OrderedJson& json, FieldSlotData& record,
                                  std::string* error, std::string_view path = {});

// The saved game's file: the wrapper holding exactly one GameData, pretty-printed.
std::string WriteGameDataDocument(const GameData& gameData);

// What a salvaging read left out or changed, one entry per place, e.g.
// "name[0].islands[0].locatedFields[2] (shape: 40 is not a FieldShape (0 to 33))".
struct SalvageReport {
    // Records left out: a piece, a filled cell, an unlocked plant, a slot, an opened area, an
    // island whose type is bad; or an island's field that kept its default.
    std::vector<std::string> skipped;
    // Upgrade levels brought into their range (0 up), e.g. "... (1.5 taken as 1)".
    std::vector<std::string> clamped;
    // Where the text itself was damaged (a byte changed, the file cut short), empty if nowhere.
    std::string textDamage;
    // Places noted beyond the first kKept of each kind are only counted.
    static constexpr std::size_t kKept = 16;
    std::size_t moreSkipped = 0;
    std::size_t moreClamped = 0;

    void Skip(std::string place);
    void Clamp(std::string place);
    bool empty() const { return skipped.empty() && clamped.empty() && textDamage.empty(); }
    // The first few places of each kind on one line (never longer than a few hundred bytes).
    std::string Summary() const;
};

// How deep a saved game may nest, and how large its file may be.
inline constexpr int kMaxDocumentDepth = 64;
inline constexpr long long kMaxSavedGameBytes = 64ll * 1024 * 1024;

// The saved game's first record, read from the file's text as far as it can be: a record with a
// bad value is left out, an upgrade level out of its range clamped, and each noted in `report`.
// A text that is not valid JSON (cut short, a byte changed, nested too deep) is read record by
// record from what still parses: the records whose text was hit are left out, the rest kept.
// Nothing (and `error` says why) when no saved game can be made out: not the wrapper object, no
// record in "name", a record that is no object or whose "islands" is no list.
[[nodiscard]] std::optional<GameData> SalvageGameDataDocument(std::string_view text,
                                                              std::string* error,
                                                              SalvageReport& report);

// A file of records: an object with the single key "name" holding the array of records.
struct JsonHelper {
    // Pretty-printed with four spaces per level, one key per line.
    template <class T>
    static std::string ToJson(const std::vector<T>& records, bool prettyPrint = false);
    // The same text into `out`, which is replaced; its storage is kept, so a caller that
    // writes often can reuse one string and spare the allocations.
    template <class T>
    static void ToJsonInto(std::span<const T> records, bool prettyPrint, std::string& out);

    // The records of the "name" array in stored order (none when the key is absent), or
    // nothing when the text is no such document; then `error` says why.
    template <class T>
    [[nodiscard]] static std::optional<std::vector<T>> FromJson(std::string_view text,
                                                                std::string* error);
};

// The data store's file of records T (found by argument-dependent lookup): the text
// JsonHelper writes and reads.
template <class T>
void WriteRecordsFile(std::span<const T> records, bool prettyPrint, std::string& out) {
    JsonHelper::ToJsonInto<T>(records, prettyPrint, out);
}
template <class T>
[[nodiscard]] bool ReadRecordsFile(std::string_view text, std::vector<T>& records,
                                   std::string* error) {
    auto read = JsonHelper::FromJson<T>(text, error);
    if (!read)
        return false;
    records = std::move(*read);
    return true;
}

namespace json_detail {
// Parses the wrapper and returns its "name" array (an empty one when absent).
[[nodiscard]] std::optional<OrderedJson> ParseWrapper(std::string_view text, std::string* error);
}  // namespace json_detail

template <class T>
std::string JsonHelper::ToJson(const std::vector<T>& records, bool prettyPrint) {
    std::string text;
    ToJsonInto<T>(records, prettyPrint, text);
    return text;
}

template <class T>
void JsonHelper::ToJsonInto(std::span<const T> records, bool prettyPrint, std::string& out) {
    out.clear();
    JsonWriter writer(out, prettyPrint ? 4 : -1);
    writer.BeginObject();
    writer.Key("name");
    writer.BeginArray();
    for (const T& record : records)
        WriteRecord(writer, record);
    writer.EndArray();
    writer.EndObject();
}

template <class T>
std::optional<std::vector<T>> JsonHelper::FromJson(std::string_view text, std::string* error) {
    auto array = json_detail::ParseWrapper(text, error);
    if (!array)
        return std::nullopt;
    std::vector<T> records(array->size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!RecordFromJson((*array)[i], records[i], error, "name[" + std::to_string(i) + "]"))
            return std::nullopt;
    }
    return records;
}

}  // namespace tessel
