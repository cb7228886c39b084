#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "game/tuning/RemoteValues.h"

namespace tessel {

// Every tuning value as JSON, by remote key in reading order: numbers and switches as they are,
// the offer order as a list of offer names, the price lists as lists of records with their
// enumeration values named.
nlohmann::ordered_json TuningJson(const RemoteValues& values);

// Prints the tuning the installed remote configuration gives, pretty-printed, and returns the
// exit code 0. Lets designers check a configuration before they ship it.
int PrintTuning(std::ostream& out);

}  // namespace tessel
