/*
 * Checks remote configuration values and puts what is wrong with them into words. KnownRemoteKeys
 * joins the tuning keys with those of the ad gateway, and RemoteConfigProblems holds each given
 * value against them. Tuning values go through the same ApplyTuningText the game uses, the others
 * through the sdk parsers. For an unknown key, ClosestKey looks for a likely typo by edit
 * distance.
 */
#include "game/tuning/RemoteKeys.h"

#include <algorithm>

#include "game/tuning/TuningKeys.h"
#include "sdk/RemoteConfig.h"

namespace tessel {

namespace {

// Letters to insert, remove or change to turn `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: row[j] is the cost of turning the part of `a` read
    // so far into the first j letters of `b`. Before any letter of `a`, that is j insertions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is overwritten, because the next column needs it as its
            // diagonal.
            std::size_t above = row[j];
            std::size_t change = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            // The three choices are removing a letter of `a`, inserting one of `b`, and changing
            // or keeping one. "banner_togle" is 1 away from "banner_toggle".
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The known key a typo most likely meant, or empty when none is close.
std::string_view ClosestKey(std::string_view key) {
    constexpr std::size_t kMostEdits = 3;
    std::string_view best;
    // Starting one above the limit lets only keys within 3 edits win, and on a tie the earlier key
    // stays.
    std::size_t bestDistance = kMostEdits + 1;
    for (const RemoteKey& known : KnownRemoteKeys()) {
        std::size_t d = EditDistance(key, known.name);
        if (d < bestDistance) {
            best = known.name;
            bestDistance = d;
        }
    }
    return best;
}

bool Readable(RemoteKind kind, std::string_view text) {
    switch (kind) {
        case RemoteKind::WholeNumber:
            return sdk::ParseRemoteInt(text).has_value();
        case RemoteKind::Switch:
            return sdk::ParseRemoteBool(text).has_value();
        case RemoteKind::Number:
            return sdk::ParseRemoteFloat(text).has_value();
        case RemoteKind::Text:
            return true;
    }
    return true;
}

}  // namespace

// The words follow "is not" in a problem line, so they bring their own article.
const char* Expected(RemoteKind kind) {
    switch (kind) {
        case RemoteKind::WholeNumber:
            return "a whole number";
        case RemoteKind::Switch:
            return "true or false";
        case RemoteKind::Number:
            return "a number";
        case RemoteKind::Text:
            return "a text";
    }
    return "";
}

const std::vector<RemoteKey>& KnownRemoteKeys() {
    // Built on the first call and kept, so references and iterators into the list stay valid
    // between calls.
    static const std::vector<RemoteKey> keys = [] {
        std::vector<RemoteKey> known;
        for (const TuningKey& key : TuningKeys())
            known.push_back({key.name, key.kind()});
        // Read by the ad gateway.
        using enum RemoteKind;
        known.push_back({"banner_toggle", Switch});
        known.push_back({"inter_toggle", Switch});
        known.push_back({"interstitial_timeout", WholeNumber});
        known.push_back({"interstitial_first_timeout", WholeNumber});
        return known;
    }();
    return keys;
}

std::vector<std::string> RemoteConfigProblems(
    const std::map<std::string, std::string, std::less<>>& values) {
    std::vector<std::string> problems;
    // The map is sorted by key, so the problems come out in that order; an empty result means none
    // were found.
    for (const auto& [key, text] : values) {
        auto tuning = std::find_if(TuningKeys().begin(), TuningKeys().end(),
                                   [&key = key](const TuningKey& k) { return k.name == key; });
        if (tuning != TuningKeys().end()) {
            // Read as the game reads it, noting what it does not take.
            RemoteValues scratch;
            // The scratch values are thrown away, so checking changes no settings in use.
            ApplyTuningText(*tuning, text, scratch, &problems);
            // Tuning keys are in the known list too; without this they would be judged a second
            // time below.
            continue;
        }
        auto known = std::find_if(KnownRemoteKeys().begin(), KnownRemoteKeys().end(),
                                  [&key = key](const RemoteKey& k) { return k.name == key; });
        if (known == KnownRemoteKeys().end()) {
            std::string line = "unknown key \"" + key + "\", not used";
            if (std::string_view closest = ClosestKey(key); !closest.empty())
                line += " (did you mean \"" + std::string(closest) + "\"?)";
            problems.push_back(line);
        } else if (!Readable(known->kind, text)) {
            problems.push_back("\"" + key + "\": \"" + text + "\" is not " + Expected(known->kind) +
                               "; the default is used");
        }
    }
    return problems;
}

}  // namespace tessel
