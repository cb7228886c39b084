/*
 * Builds the one-line account of a run by reading the same few values from two state dumps and
 * pairing them up. Each reader gives back nothing when its part of the dump is missing or of
 * another type, and a pair is printed only when both sides have a value. That keeps "not in the
 * dump" apart from a real zero.
 */
#include "app/RunSummary.h"

#include <optional>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

std::optional<long long> Money(const Json& dump) {
    auto it = dump.find("money");
    if (it == dump.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<long long>();
}

// Entries of `list` in every island the player owns, counting only those `counts` accepts.
template <class Accept>
std::optional<long long> CountInIslands(const Json& dump, const char* list, Accept counts) {
    auto islands = dump.find("islands");
    if (islands == dump.end() || !islands->is_array())
        return std::nullopt;
    // Set once an owned island has the list, even an empty one. Without it, a dump lacking the
    // list would be reported as a count of 0.
    bool seen = false;
    long long total = 0;
    for (const Json& island : *islands) {
        auto purchased = island.find("purchased");
        // An island without a "purchased" entry counts as owned; only an explicit false leaves it
        // out. With 2 pieces on an owned island and 3 on one marked false, the total is 2.
        if (purchased != island.end() && *purchased == false)
            continue;
        auto entries = island.find(list);
        if (entries == island.end() || !entries->is_array())
            continue;
        seen = true;
        for (const Json& entry : *entries)
            total += counts(entry) ? 1 : 0;
    }
    return seen ? std::optional<long long>(total) : std::nullopt;
}

std::optional<long long> Pieces(const Json& dump) {
    return CountInIslands(dump, "pieces", [](const Json&) { return true; });
}

std::optional<long long> OpenAreas(const Json& dump) {
    return CountInIslands(dump, "areas", [](const Json& area) {
        auto state = area.find("state");
        return state != area.end() && *state == "open";
    });
}

void Add(std::string* out, const std::string& part) {
    *out += (out->empty() ? "" : "; ") + part;
}

void AddChange(std::string* out, const char* what, std::optional<long long> before,
               std::optional<long long> after) {
    // Equal values are printed too, so an idle run still says "money 5 -> 5".
    if (before && after)
        Add(out,
            std::string(what) + " " + std::to_string(*before) + " -> " + std::to_string(*after));
}

}  // namespace

std::string DescribeRun(const Json& start, const Json& end) {
    std::string out;
    auto started = end.find("gameStarted");
    if (started != end.end() && started->is_boolean())
        Add(&out, started->get<bool>() ? "game started" : "game not started");
    AddChange(&out, "money", Money(start), Money(end));
    AddChange(&out, "pieces on the farm", Pieces(start), Pieces(end));
    AddChange(&out, "areas open", OpenAreas(start), OpenAreas(end));
    return out;
}

}  // namespace app
