/*
 * Turns a set of tuning values into JSON and prints it. TuningJson walks the same key table the
 * reader uses and picks the JSON form by each member's type, so a new key of an existing type
 * appears without a change here. PrintTuning reads the installed configuration first, so the
 * output shows the values after fallback and clamping, not the delivered text.
 */
#include "game/tuning/TuningReport.h"

#include <string>
#include <type_traits>
#include <variant>

#include "game/persistence/GameDataJson.h"
#include "game/tuning/TuningKeys.h"
#include "sdk/RemoteConfig.h"

namespace tessel {

namespace {

using Json = nlohmann::ordered_json;

template <class E>
std::string NameOf(E value) {
    return std::string(EnumName(value));
}

}  // namespace

Json TuningJson(const RemoteValues& v) {
    // The ordered JSON type keeps keys as inserted, so the output follows the table's order and
    // not the alphabet.
    Json j = Json::object();
    for (const TuningKey& key : TuningKeys()) {
        j[std::string(key.name)] = std::visit(
            [&](auto member) -> Json {
                using T = std::remove_cvref_t<decltype(v.*member)>;
                const T& value = v.*member;
                // Must precede the arithmetic branch, which a float would also match and which
                // would skip JsonFloat.
                if constexpr (std::is_same_v<T, float>) {
                    return JsonFloat(value);
                } else if constexpr (std::is_arithmetic_v<T>) {
                    // Only int and bool get here, and each keeps its type: a switch prints as true
                    // or false, not 1 or 0.
                    return value;
                } else if constexpr (std::is_same_v<T, std::vector<OfferType>>) {
                    Json funnel = Json::array();
                    for (OfferType offer : value)
                        funnel.push_back(NameOf(offer));
                    return funnel;
                } else if constexpr (std::is_same_v<T, std::vector<PlantTradeData>>) {
                    Json plants = Json::array();
                    for (const PlantTradeData& p : value) {
                        Json entry = Json::object();
                        entry["plantType"] = NameOf(p.plantType);
                        entry["purchasePrice"] = p.purchasePrice;
                        entry["sellPrice"] = p.sellPrice;
                        plants.push_back(std::move(entry));
                    }
                    return plants;
                } else {
                    Json areas = Json::array();
                    for (const IslandExpandData& a : value) {
                        Json entry = Json::object();
                        entry["islandType"] = NameOf(a.islandType);
                        entry["areaType"] = NameOf(a.areaType);
                        entry["areaIncomeMultiplier"] = JsonFloat(a.areaIncomeMultiplier);
                        entry["expandPrice"] = a.expandPrice;
                        areas.push_back(std::move(entry));
                    }
                    return areas;
                }
            },
            key.member);
    }
    return j;
}

int PrintTuning(std::ostream& out) {
    // A delivered "upgrade_panel_version" of 7 is printed as 2, the value the game would use.
    out << TuningJson(RemoteValues::Read(sdk::RemoteConfig::Current())).dump(4) << '\n';
    return 0;
}

}  // namespace tessel
