#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// How the game reads a remote key's text.
enum class RemoteKind { WholeNumber, Switch, Number, Text };

// What a key's text must be, as a warning says it ("a whole number", "true or false", ...).
const char* Expected(RemoteKind kind);

struct RemoteKey {
    std::string_view name;
    RemoteKind kind;
};

// Every remote key the game reads: the tuning keys in their reading order, then the ad
// gateway's switches and intervals.
const std::vector<RemoteKey>& KnownRemoteKeys();

// One line per key the game does not know and per value that cannot be read as its key's kind
// (so it falls back to its default), in key order. A designer's typo shows at once.
std::vector<std::string> RemoteConfigProblems(
    const std::map<std::string, std::string, std::less<>>& values);

}  // namespace tessel
