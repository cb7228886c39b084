#include "game/persistence/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

namespace tessel {

namespace {

// Thrown inside the readers and caught at their entry: the whole input is rejected.
struct Rejection {
    std::string path;
    std::string message;
};

[[noreturn]] void Reject(const std::string& path, std::string message) {
    throw Rejection{path, std::move(message)};
}

std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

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

// --- reading

void Read(const OrderedJson& j, const std::string& path, GameData& r);
void Read(const OrderedJson& j, const std::string& path, Island& r);

const char* KindOf(const OrderedJson& j) {
    if (j.is_number_integer())
        return "an integer";
    if (j.is_number_float())
        return "a real number";
    if (j.is_string())
        return "a text";
    if (j.is_boolean())
        return "true/false";
    if (j.is_array())
        return "a list";
    if (j.is_object())
        return "an object";
    return "null";
}

void ExpectObject(const OrderedJson& j, const std::string& path) {
    if (!j.is_object())
        Reject(path, std::string("expected an object, found ") + KindOf(j));
}

// Runs `read` on the value of `key` when it is present; an absent key keeps the default.
template <class Read>
void Field(const OrderedJson& object, std::string_view key, const std::string& path, Read read) {
    auto it = object.find(key);
    if (it != object.end())
        read(*it, Join(path, key));
}

std::int64_t ReadInteger(const OrderedJson& j, const std::string& path, std::int64_t lowest,
                         std::int64_t highest) {
    if (!j.is_number_integer())
        Reject(path, std::string("expected an integer, found ") + KindOf(j));
    if (j.is_number_unsigned() &&
        j.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        Reject(path, j.dump() + " is out of range");
    std::int64_t value = j.get<std::int64_t>();
    if (value < lowest || value > highest)
        Reject(path, j.dump() + " is out of range");
    return value;
}

int ReadInt(const OrderedJson& j, const std::string& path) {
    return static_cast<int>(
        ReadInteger(j, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

template <class E>
E ReadEnum(const OrderedJson& j, const std::string& path, std::string_view typeName) {
    if (!j.is_number_integer())
        Reject(path, std::string("expected an integer, found ") + KindOf(j));
    const int count = EnumCount<E>();
    bool inRange = j.is_number_unsigned()
                       ? j.get<std::uint64_t>() < static_cast<std::uint64_t>(count)
                       : (j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() < count);
    if (!inRange)
        Reject(path, j.dump() + " is not a " + std::string(typeName) + " (0 to " +
                         std::to_string(count - 1) + ")");
    return static_cast<E>(j.get<int>());
}

bool ReadBool(const OrderedJson& j, const std::string& path) {
    if (!j.is_boolean())
        Reject(path, std::string("expected true or false, found ") + KindOf(j));
    return j.get<bool>();
}

float ReadFloat(const OrderedJson& j, const std::string& path) {
    if (!j.is_number())
        Reject(path, std::string("expected a number, found ") + KindOf(j));
    // Anything below the largest float plus half a step rounds to a finite float.
    constexpr double kLimit = 3.4028235677973366e38;  // 2^128 - 2^103
    double value = j.get<double>();
    if (!(std::fabs(value) < kLimit))
        Reject(path, j.dump() + " does not fit a single-precision number");
    return static_cast<float>(value);
}

engine::Vector2 ReadVector2(const OrderedJson& j, const std::string& path, engine::Vector2 v) {
    ExpectObject(j, path);
    Field(j, "x", path, [&](const OrderedJson& x, const std::string& p) { v.x = ReadFloat(x, p); });
    Field(j, "y", path, [&](const OrderedJson& y, const std::string& p) { v.y = ReadFloat(y, p); });
    return v;
}

engine::Vector3 ReadVector3(const OrderedJson& j, const std::string& path, engine::Vector3 v) {
    ExpectObject(j, path);
    Field(j, "x", path, [&](const OrderedJson& x, const std::string& p) { v.x = ReadFloat(x, p); });
    Field(j, "y", path, [&](const OrderedJson& y, const std::string& p) { v.y = ReadFloat(y, p); });
    Field(j, "z", path, [&](const OrderedJson& z, const std::string& p) { v.z = ReadFloat(z, p); });
    return v;
}

template <class Item, class ReadItem>
std::vector<Item> ReadList(const OrderedJson& j, const std::string& path, ReadItem readItem) {
    if (!j.is_array())
        Reject(path, std::string("expected a list, found ") + KindOf(j));
    std::vector<Item> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        items.push_back(readItem(j[i], Index(path, i)));
    return items;
}

void Read(const OrderedJson& j, const std::string& path, UpgradeData& r) {
    ExpectObject(j, path);
    Field(j, "lengthLevel", path,
          [&](const OrderedJson& v, const std::string& p) { r.lengthLevel = ReadInt(v, p); });
    Field(j, "speedLevel", path,
          [&](const OrderedJson& v, const std::string& p) { r.speedLevel = ReadInt(v, p); });
}

void Read(const OrderedJson& j, const std::string& path, FieldData& r) {
    ExpectObject(j, path);
    Field(j, "shape", path, [&](const OrderedJson& v, const std::string& p) {
        r.shape = ReadEnum<FieldShape>(v, p, "FieldShape");
    });
    Field(j, "plantType", path, [&](const OrderedJson& v, const std::string& p) {
        r.plantType = ReadEnum<PoolType>(v, p, "PoolType");
    });
    Field(j, "position", path, [&](const OrderedJson& v, const std::string& p) {
        r.position = ReadVector3(v, p, r.position);
    });
    Field(j, "locatedCellCoords", path, [&](const OrderedJson& v, const std::string& p) {
        r.locatedCellCoords = ReadVector2(v, p, r.locatedCellCoords);
    });
}

void Read(const OrderedJson& j, const std::string& path, GridData& r) {
    ExpectObject(j, path);
    Field(j, "coords", path, [&](const OrderedJson& v, const std::string& p) {
        r.coords = ReadVector2(v, p, r.coords);
    });
    Field(j, "isEmpty", path,
          [&](const OrderedJson& v, const std::string& p) { r.isEmpty = ReadBool(v, p); });
}

void Read(const OrderedJson& j, const std::string& path, FieldBuyButtonData& r) {
    ExpectObject(j, path);
    Field(j, "type", path, [&](const OrderedJson& v, const std::string& p) {
        r.type = ReadEnum<PoolType>(v, p, "PoolType");
    });
}

void Read(const OrderedJson& j, const std::string& path, FieldSlotData& r) {
    ExpectObject(j, path);
    Field(j, "slotIndex", path,
          [&](const OrderedJson& v, const std::string& p) { r.slotIndex = ReadInt(v, p); });
    Field(j, "holdingShape", path, [&](const OrderedJson& v, const std::string& p) {
        r.holdingShape = ReadEnum<FieldShape>(v, p, "FieldShape");
    });
    Field(j, "holdingPlant", path, [&](const OrderedJson& v, const std::string& p) {
        r.holdingPlant = ReadEnum<PoolType>(v, p, "PoolType");
    });
}

template <class R>
auto RecordReader() {
    return [](const OrderedJson& j, const std::string& path) {
        R record;
        Read(j, path, record);
        return record;
    };
}

void Read(const OrderedJson& j, const std::string& path, Island& r) {
    ExpectObject(j, path);
    Field(j, "islandType", path, [&](const OrderedJson& v, const std::string& p) {
        r.islandType = ReadEnum<IslandType>(v, p, "IslandType");
    });
    Field(j, "isPurchased", path,
          [&](const OrderedJson& v, const std::string& p) { r.isPurchased = ReadBool(v, p); });
    Field(j, "locatedFields", path, [&](const OrderedJson& v, const std::string& p) {
        r.locatedFields = ReadList<FieldData>(v, p, RecordReader<FieldData>());
    });
    Field(j, "activatedAreas", path, [&](const OrderedJson& v, const std::string& p) {
        r.activatedAreas = ReadList<AreaType>(v, p, [](const OrderedJson& e, const std::string& q) {
            return ReadEnum<AreaType>(e, q, "AreaType");
        });
    });
    Field(j, "filledGrids", path, [&](const OrderedJson& v, const std::string& p) {
        r.filledGrids = ReadList<GridData>(v, p, RecordReader<GridData>());
    });
    Field(j, "purchasedButton", path, [&](const OrderedJson& v, const std::string& p) {
        r.purchasedButton = ReadList<FieldBuyButtonData>(v, p, RecordReader<FieldBuyButtonData>());
    });
    Field(j, "upgradeData", path,
          [&](const OrderedJson& v, const std::string& p) { Read(v, p, r.upgradeData); });
    Field(j, "fieldSlots", path, [&](const OrderedJson& v, const std::string& p) {
        r.fieldSlots = ReadList<FieldSlotData>(v, p, RecordReader<FieldSlotData>());
    });
}

void Read(const OrderedJson& j, const std::string& path, GameData& r) {
    ExpectObject(j, path);
    Field(j, "islands", path, [&](const OrderedJson& v, const std::string& p) {
        r.islands = ReadList<Island>(v, p, RecordReader<Island>());
    });
}

// Reads into a fresh record and hands it over only when the whole input was accepted.
template <class R>
bool ReadWhole(const OrderedJson& json, R& record, std::string* error, std::string_view path) {
    try {
        R fresh;
        Read(json, std::string(path), fresh);
        record = std::move(fresh);
        return true;
    } catch (const Rejection& rejection) {
        if (error != nullptr)
            *error = rejection.path.empty() ? rejection.message
                                            : rejection.path + ": " + rejection.message;
        return false;
    }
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

bool RecordFromJson(const OrderedJson& json, GameData& record, std::string* error,
                    std::string_view path) {
    return ReadWhole(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, Island& record, std::string* error,
                    std::string_view path) {
    return ReadWhole(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, FieldData& record, std::string* error,
                    std::string_view path) {
    return ReadWhole(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, GridData& record, std::string* error,
                    std::string_view path) {
    return ReadWhole(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, FieldBuyButtonData& record, std::string* error,
                    std::string_view path) {
    return ReadWhole(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, UpgradeData& record, std::string* error,
                    std::string_view path) {
    return ReadWhole(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, FieldSlotData& record, std::string* error,
                    std::string_view path) {
    return ReadWhole(json, record, error, path);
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

namespace json_detail {

std::optional<OrderedJson> ParseWrapper(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<OrderedJson> {
        if (error != nullptr)
            *error = std::move(message);
        return std::nullopt;
    };
    OrderedJson document = OrderedJson::parse(text, nullptr, false);
    if (document.is_discarded())
        return fail("not valid JSON");
    if (!document.is_object())
        return fail(std::string("expected an object with the key \"name\", found ") +
                    KindOf(document));
    auto it = document.find("name");
    if (it == document.end())
        return OrderedJson::array();
    if (!it->is_array())
        return fail(std::string("name: expected a list, found ") + KindOf(*it));
    return std::move(*it);
}

}  // namespace json_detail

}  // namespace tessel
