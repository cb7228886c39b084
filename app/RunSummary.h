#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace app {

// What a headless run did to the farm, from the state dump at its start and at its end, for the
// run's last line: "game started; money 0 -> 120; pieces on the farm 0 -> 3; areas open 1 -> 2"
// (pieces and areas of the islands the player owns).
// A part the game does not dump yet is left out; empty when there is nothing to say.
std::string DescribeRun(const nlohmann::ordered_json& start, const nlohmann::ordered_json& end);

}  // namespace app
