#include "game/persistence/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace tessel {

namespace {

OrderedJson Vector2ToJson(engine::Vector2 v) {
    OrderedJson j = OrderedJson::object();
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
    return j;
}

OrderedJson Vector3ToJson(engine::Vector3 v) {
    OrderedJson j = OrderedJson::object();
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
    j["z"] = JsonFloat(v.z);
    return j;
}

template <class T>
OrderedJson ListToJson(const std::vector<T>& list) {
    OrderedJson array = OrderedJson::array();
    for (const T& item : list)
        array.push_back(RecordToJson(item));
    return array;
}

template <class E>
int EnumValue(E value) {
    return static_cast<int>(value);
}

}  // namespace

double JsonFloat(float value) {
    if (!std::isfinite(value))
        return 0.0;
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

OrderedJson RecordToJson(const UpgradeData& r) {
    OrderedJson j = OrderedJson::object();
    j["lengthLevel"] = r.lengthLevel;
    j["speedLevel"] = r.speedLevel;
    return j;
}

OrderedJson RecordToJson(const FieldData& r) {
    OrderedJson j = OrderedJson::object();
    j["shape"] = EnumValue(r.shape);
    j["plantType"] = EnumValue(r.plantType);
    j["position"] = Vector3ToJson(r.position);
    j["locatedCellCoords"] = Vector2ToJson(r.locatedCellCoords);
    return j;
}

OrderedJson RecordToJson(const GridData& r) {
    OrderedJson j = OrderedJson::object();
    j["coords"] = Vector2ToJson(r.coords);
    j["isEmpty"] = r.isEmpty;
    return j;
}

OrderedJson RecordToJson(const FieldBuyButtonData& r) {
    OrderedJson j = OrderedJson::object();
    j["type"] = EnumValue(r.type);
    return j;
}

OrderedJson RecordToJson(const FieldSlotData& r) {
    OrderedJson j = OrderedJson::object();
    j["slotIndex"] = r.slotIndex;
    j["holdingShape"] = EnumValue(r.holdingShape);
    j["holdingPlant"] = EnumValue(r.holdingPlant);
    return j;
}

OrderedJson RecordToJson(const Island& r) {
    OrderedJson j = OrderedJson::object();
    j["islandType"] = EnumValue(r.islandType);
    j["isPurchased"] = r.isPurchased;
    j["locatedFields"] = ListToJson(r.locatedFields);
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

OrderedJson RecordToJson(const GameData& r) {
    OrderedJson j = OrderedJson::object();
    j["islands"] = ListToJson(r.islands);
    return j;
}

// --- writing text directly: the same keys in the same order as the trees above

namespace {

void WriteVector2(JsonWriter& w, engine::Vector2 v) {
    w.BeginObject();
    w.Key("x");
    w.Float(v.x);
    w.Key("y");
    w.Float(v.y);
    w.EndObject();
}

void WriteVector3(JsonWriter& w, engine::Vector3 v) {
    w.BeginObject();
    w.Key("x");
    w.Float(v.x);
    w.Key("y");
    w.Float(v.y);
    w.Key("z");
    w.Float(v.z);
    w.EndObject();
}

template <class T>
void WriteList(JsonWriter& w, const std::vector<T>& list) {
    w.BeginArray();
    for (const T& item : list)
        WriteRecord(w, item);
    w.EndArray();
}

}  // namespace

void WriteRecord(JsonWriter& w, const UpgradeData& r) {
    w.BeginObject();
    w.Key("lengthLevel");
    w.Int(r.lengthLevel);
    w.Key("speedLevel");
    w.Int(r.speedLevel);
    w.EndObject();
}

void WriteRecord(JsonWriter& w, const FieldData& r) {
    w.BeginObject();
    w.Key("shape");
    w.Int(EnumValue(r.shape));
    w.Key("plantType");
    w.Int(EnumValue(r.plantType));
    w.Key("position");
    WriteVector3(w, r.position);
    w.Key("locatedCellCoords");
    WriteVector2(w, r.locatedCellCoords);
    w.EndObject();
}

void WriteRecord(JsonWriter& w, const GridData& r) {
    w.BeginObject();
    w.Key("coords");
    WriteVector2(w, r.coords);
    w.Key("isEmpty");
    w.Bool(r.isEmpty);
    w.EndObject();
}

void WriteRecord(JsonWriter& w, const FieldBuyButtonData& r) {
    w.BeginObject();
    w.Key("type");
    w.Int(EnumValue(r.type));
    w.EndObject();
}

void WriteRecord(JsonWriter& w, const FieldSlotData& r) {
    w.BeginObject();
    w.Key("slotIndex");
    w.Int(r.slotIndex);
    w.Key("holdingShape");
    w.Int(EnumValue(r.holdingShape));
    w.Key("holdingPlant");
    w.Int(EnumValue(r.holdingPlant));
    w.EndObject();
}

void WriteRecord(JsonWriter& w, const Island& r) {
    w.BeginObject();
    w.Key("islandType");
    w.Int(EnumValue(r.islandType));
    w.Key("isPurchased");
    w.Bool(r.isPurchased);
    w.Key("locatedFields");
    WriteList(w, r.locatedFields);
    w.Key("activatedAreas");
    w.BeginArray();
    for (AreaType area : r.activatedAreas)
        w.Int(EnumValue(area));
    w.EndArray();
    w.Key("filledGrids");
    WriteList(w, r.filledGrids);
    w.Key("purchasedButton");
    WriteList(w, r.purchasedButton);
    w.Key("upgradeData");
    WriteRecord(w, r.upgradeData);
    w.Key("fieldSlots");
    WriteList(w, r.fieldSlots);
    w.EndObject();
}

void WriteRecord(JsonWriter& w, const GameData& r) {
    w.BeginObject();
    w.Key("islands");
    WriteList(w, r.islands);
    w.EndObject();
}

std::string WriteGameDataDocument(const GameData& gameData) {
    std::string text;
    JsonHelper::ToJsonInto<GameData>({&gameData, 1}, true, text);
    return text;
}

}  // namespace tessel
