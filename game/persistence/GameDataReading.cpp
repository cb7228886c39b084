// Reading the saved records from JSON, strictly (any bad value rejects the whole input) or
// salvaging (a record with a bad value is left out, a level out of its range is clamped).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/persistence/GameDataJson.h"
#include "game/persistence/RecordFields.h"

namespace tessel {

namespace {

// Thrown inside the readers: caught at their entry (the whole input is rejected) or, when
// salvaging, by the list or field that can do without the bad value.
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

// The reason of a rejection as seen from `place`: the rest of the path, then the message.
std::string ReasonBelow(const Rejection& rejection, const std::string& place) {
    std::string rest = rejection.path.substr(std::min(place.size(), rejection.path.size()));
    if (!rest.empty() && rest.front() == '.')
        rest.erase(0, 1);
    return rest.empty() ? rejection.message : rest + ": " + rejection.message;
}

// One read of a document. Without a report every bad value rejects the whole input; with one,
// the reader salvages what it can and notes each place it left out or changed.
struct Reader {
    SalvageReport* report = nullptr;

    // Runs `read`; when salvaging, a rejection inside it is noted as a skipped `place`, and
    // false tells the caller to do without what `read` was filling.
    template <class Read>
    bool Salvaging(const std::string& place, Read read) {
        if (report == nullptr) {
            read();
            return true;
        }
        try {
            read();
            return true;
        } catch (const Rejection& rejection) {
            report->skipped.push_back(place + " (" + ReasonBelow(rejection, place) + ")");
            return false;
        }
    }
};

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

// An upgrade level. Strictly any int; when salvaging, a value outside 0 to the largest int, or
// a real number, is clamped into that range (and noted), and a value that is no number is 0.
int ReadLevel(Reader& rd, const OrderedJson& j, const std::string& path) {
    if (rd.report == nullptr)
        return ReadInt(j, path);
    constexpr int kHighest = std::numeric_limits<int>::max();
    int level = 0;
    if (j.is_number_unsigned()) {
        level = j.get<std::uint64_t>() > static_cast<std::uint64_t>(kHighest)
                    ? kHighest
                    : static_cast<int>(j.get<std::uint64_t>());
    } else if (j.is_number()) {
        const double value = j.get<double>();
        level = std::isnan(value) || value <= 0.0        ? 0
                : value >= static_cast<double>(kHighest) ? kHighest
                                                         : static_cast<int>(value);
    }
    if (!j.is_number_integer() || j.get<std::int64_t>() != level)
        rd.report->clamped.push_back(path + " (" + j.dump() + " taken as " + std::to_string(level) +
                                     ")");
    return level;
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

// The elements in order; when salvaging, an element with a bad value is left out.
template <class Item, class ReadItem>
std::vector<Item> ReadList(Reader& rd, const OrderedJson& j, const std::string& path,
                           ReadItem readItem) {
    if (!j.is_array())
        Reject(path, std::string("expected a list, found ") + KindOf(j));
    std::vector<Item> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string place = Index(path, i);
        Item item{};
        if (rd.Salvaging(place, [&] { item = readItem(j[i], place); }))
            items.push_back(std::move(item));
    }
    return items;
}

template <class E>
constexpr std::string_view EnumTypeName();
template <>
constexpr std::string_view EnumTypeName<FieldShape>() {
    return "FieldShape";
}
template <>
constexpr std::string_view EnumTypeName<PoolType>() {
    return "PoolType";
}
template <>
constexpr std::string_view EnumTypeName<IslandType>() {
    return "IslandType";
}
template <>
constexpr std::string_view EnumTypeName<AreaType>() {
    return "AreaType";
}

template <class R>
void Read(Reader& rd, const OrderedJson& j, const std::string& path, R& record);

// A field's value read from `j`; `current` is what the field holds before.
template <class T>
T ReadValue(Reader& rd, const OrderedJson& j, const std::string& path, const T& current,
            FieldRule rule) {
    if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(j, path);
    } else if constexpr (std::is_same_v<T, int>) {
        return rule == FieldRule::ClampIntoLevelRange ? ReadLevel(rd, j, path) : ReadInt(j, path);
    } else if constexpr (std::is_enum_v<T>) {
        return ReadEnum<T>(j, path, EnumTypeName<T>());
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return ReadVector2(j, path, current);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return ReadVector3(j, path, current);
    } else if constexpr (requires { typename T::value_type; }) {
        using Item = typename T::value_type;
        return ReadList<Item>(rd, j, path, [&rd](const OrderedJson& e, const std::string& p) {
            return ReadValue(rd, e, p, Item{}, FieldRule::LeaveRecordOut);
        });
    } else {
        T record;
        Read(rd, j, path, record);
        return record;
    }
}

// Reads each field of the record's list that the object holds; an absent key keeps the default.
// When salvaging, a field the record can do without keeps its default if its value is bad.
template <class R>
void Read(Reader& rd, const OrderedJson& j, const std::string& path, R& record) {
    ExpectObject(j, path);
    ForEachField(record, [&](std::string_view key, auto& member,
                             FieldRule rule = FieldRule::LeaveRecordOut) {
        Field(j, key, path, [&](const OrderedJson& v, const std::string& p) {
            if (rule == FieldRule::KeepDefault) {
                rd.Salvaging(p, [&] { member = ReadValue(rd, v, p, member, rule); });
            } else {
                member = ReadValue(rd, v, p, member, rule);
            }
        });
    });
}

std::string RejectionText(const Rejection& rejection) {
    return rejection.path.empty() ? rejection.message : rejection.path + ": " + rejection.message;
}

// Reads into a fresh record and hands it over only when the input was accepted.
template <class R>
bool ReadWhole(Reader& rd, const OrderedJson& json, R& record, std::string* error,
               std::string_view path) {
    try {
        R fresh;
        Read(rd, json, std::string(path), fresh);
        record = std::move(fresh);
        return true;
    } catch (const Rejection& rejection) {
        if (error != nullptr)
            *error = RejectionText(rejection);
        return false;
    }
}

template <class R>
bool ReadStrictly(const OrderedJson& json, R& record, std::string* error, std::string_view path) {
    Reader strict;
    return ReadWhole(strict, json, record, error, path);
}

std::string Listed(const std::vector<std::string>& places, std::size_t shown) {
    std::string text;
    for (std::size_t i = 0; i < places.size() && i < shown; ++i)
        text += (i == 0 ? "" : ", ") + places[i];
    if (places.size() > shown)
        text += " and " + std::to_string(places.size() - shown) + " more";
    return text;
}

}  // namespace

std::string SalvageReport::Summary() const {
    constexpr std::size_t kShown = 4;
    std::string text;
    if (!skipped.empty())
        text += "skipped " + Listed(skipped, kShown);
    if (!clamped.empty())
        text += std::string(text.empty() ? "" : "; ") + "clamped " + Listed(clamped, kShown);
    return text;
}

bool RecordFromJson(const OrderedJson& json, GameData& record, std::string* error,
                    std::string_view path) {
    return ReadStrictly(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, Island& record, std::string* error,
                    std::string_view path) {
    return ReadStrictly(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, FieldData& record, std::string* error,
                    std::string_view path) {
    return ReadStrictly(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, GridData& record, std::string* error,
                    std::string_view path) {
    return ReadStrictly(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, FieldBuyButtonData& record, std::string* error,
                    std::string_view path) {
    return ReadStrictly(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, UpgradeData& record, std::string* error,
                    std::string_view path) {
    return ReadStrictly(json, record, error, path);
}
bool RecordFromJson(const OrderedJson& json, FieldSlotData& record, std::string* error,
                    std::string_view path) {
    return ReadStrictly(json, record, error, path);
}

std::optional<GameData> SalvageGameDataDocument(std::string_view text, std::string* error,
                                                SalvageReport& report) {
    auto array = json_detail::ParseWrapper(text, error);
    if (!array)
        return std::nullopt;
    if (array->empty()) {
        if (error != nullptr)
            *error = "it holds no saved game";
        return std::nullopt;
    }
    Reader salvaging{&report};
    GameData game;
    if (!ReadWhole(salvaging, (*array)[0], game, error, "name[0]"))
        return std::nullopt;
    return game;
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
