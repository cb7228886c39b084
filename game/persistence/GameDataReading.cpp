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
#include "game/persistence/TolerantJson.h"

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
    if (j.is_discarded())
        return "damaged text";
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
    // The text was damaged: a key the record does not know is a key that was hit.
    bool textDamaged = false;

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
            report->Skip(place + " (" + ReasonBelow(rejection, place) + ")");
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
        rd.report->Clamp(path + " (" + j.dump() + " taken as " + std::to_string(level) + ")");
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

// In a damaged text, an object that lost part of its text, or holds a key its record does not
// have (a key whose letters were hit), cannot be trusted whole.
template <class Known>
void ExpectWholeObject(const Reader& rd, const OrderedJson& j, const std::string& path,
                       Known known) {
    ExpectObject(j, path);
    if (!rd.textDamaged)
        return;
    if (j.contains(kDamagedMark))
        Reject(path, "its text is damaged");
    for (const auto& [key, value] : j.items()) {
        if (!known(key))
            Reject(path, "its text is damaged (an unknown key)");
    }
}

bool IsCoordinateKey(std::string_view key, bool withZ) {
    return key == "x" || key == "y" || (withZ && key == "z");
}

engine::Vector2 ReadVector2(const Reader& rd, const OrderedJson& j, const std::string& path,
                            engine::Vector2 v) {
    ExpectWholeObject(rd, j, path, [](std::string_view k) { return IsCoordinateKey(k, false); });
    Field(j, "x", path, [&](const OrderedJson& x, const std::string& p) { v.x = ReadFloat(x, p); });
    Field(j, "y", path, [&](const OrderedJson& y, const std::string& p) { v.y = ReadFloat(y, p); });
    return v;
}

engine::Vector3 ReadVector3(const Reader& rd, const OrderedJson& j, const std::string& path,
                            engine::Vector3 v) {
    ExpectWholeObject(rd, j, path, [](std::string_view k) { return IsCoordinateKey(k, true); });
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
    // No island holds more than this many of anything: the rest of a longer list is left out.
    constexpr std::size_t kMostEntries = 65536;
    std::size_t count = j.size();
    if (count > kMostEntries && rd.report != nullptr) {
        rd.report->Skip(path + " (" + std::to_string(count - kMostEntries) +
                        " entries beyond the " + std::to_string(kMostEntries) +
                        " an island can hold)");
        count = kMostEntries;
    }
    std::vector<Item> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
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
        return ReadVector2(rd, j, path, current);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return ReadVector3(rd, j, path, current);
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
    // An island and the game keep what their damaged text still holds; a smaller record is left
    // out whole.
    constexpr bool kKeepsWhatIsLeft = std::is_same_v<R, Island> || std::is_same_v<R, GameData>;
    auto known = [&record](std::string_view key) {
        bool found = false;
        ForEachField(record, [&](std::string_view name, const auto&, FieldRule = {}) {
            found = found || name == key;
        });
        return found;
    };
    if constexpr (kKeepsWhatIsLeft) {
        ExpectObject(j, path);
        if constexpr (std::is_same_v<R, Island>) {
            if (rd.textDamaged && !j.contains("islandType"))
                Reject(path, "its text is damaged (its type is lost)");
        }
        if (rd.textDamaged && rd.report != nullptr) {
            bool damaged = j.contains(kDamagedMark);
            for (const auto& [key, value] : j.items())
                damaged = damaged || (key != kDamagedMark && !known(key));
            if (damaged)
                rd.report->Skip(path + " (its text is damaged; what could be read is kept)");
        }
    } else {
        ExpectWholeObject(rd, j, path, known);
    }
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

}  // namespace

void SalvageReport::Skip(std::string place) {
    if (skipped.size() < kKept)
        skipped.push_back(std::move(place));
    else
        ++moreSkipped;
}

void SalvageReport::Clamp(std::string place) {
    if (clamped.size() < kKept)
        clamped.push_back(std::move(place));
    else
        ++moreClamped;
}

std::string SalvageReport::Summary() const {
    constexpr std::size_t kShown = 4;
    constexpr std::size_t kLongestPlace = 160;
    auto listed = [&](const std::vector<std::string>& places, std::size_t more) {
        std::string text;
        const std::size_t shown = std::min(places.size(), kShown);
        for (std::size_t i = 0; i < shown; ++i) {
            const std::string& place = places[i];
            text +=
                (i == 0 ? "" : ", ") +
                (place.size() <= kLongestPlace ? place : place.substr(0, kLongestPlace) + "...");
        }
        if (const std::size_t hidden = places.size() - shown + more; hidden > 0)
            text += " and " + std::to_string(hidden) + " more";
        return text;
    };
    std::string text = textDamage;
    if (!skipped.empty())
        text += std::string(text.empty() ? "" : "; ") + "skipped " + listed(skipped, moreSkipped);
    if (!clamped.empty())
        text += std::string(text.empty() ? "" : "; ") + "clamped " + listed(clamped, moreClamped);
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
    auto fail = [&](std::string message) -> std::optional<GameData> {
        if (error != nullptr)
            *error = std::move(message);
        return std::nullopt;
    };
    if (static_cast<long long>(text.size()) > kMaxSavedGameBytes)
        return fail("it is larger than " + std::to_string(kMaxSavedGameBytes >> 20) + " MB");
    Reader salvaging{&report};
    std::optional<OrderedJson> array;
    std::string strictError;
    if (JsonNestingDepth(text, kMaxDocumentDepth) <= kMaxDocumentDepth)
        array = json_detail::ParseWrapper(text, &strictError);
    if (!array && (strictError.empty() || strictError == "not valid JSON")) {
        // The text itself is damaged: read what still parses.
        TolerantJson tolerant = ReadJsonTolerantly(text, kMaxDocumentDepth);
        salvaging.textDamaged = true;
        report.textDamage = "the text is damaged at byte " +
                            std::to_string(tolerant.firstDamageAt) + " (" + tolerant.firstDamage +
                            ")";
        const OrderedJson& document = tolerant.value;
        if (!document.is_object())
            return fail("not valid JSON");
        auto it = document.find("name");
        if (it == document.end() || !it->is_array())
            return fail("not valid JSON");
        array = std::move(*it);
    } else if (!array) {
        return fail(strictError);
    }
    if (array->empty())
        return fail("it holds no saved game");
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
    if (JsonNestingDepth(text, kMaxDocumentDepth) > kMaxDocumentDepth)
        return fail("nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels");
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
