/*
 * Routes publisher analytics calls to the current world's installed implementation and, for the
 * local one, turns each call into one record in the analytics log. The three level calls share a
 * single helper, while transactions and custom events build or pass on a parameter set.
 */
#include "sdk/PublisherAnalytics.h"

#include "sdk/InstalledSdk.h"

namespace sdk {

namespace {
std::shared_ptr<PublisherAnalytics>& CurrentSdk() {
    return InstalledSdk<PublisherAnalytics, LocalPublisherAnalytics>::InCurrentWorld();
}
}  // namespace

PublisherAnalytics& PublisherAnalytics::Current() {
    return *CurrentSdk();
}

void PublisherAnalytics::SetCurrent(std::shared_ptr<PublisherAnalytics> sdk) {
    // A null pointer leaves the installed SDK in place, which keeps the dereference in Current
    // valid.
    if (sdk)
        CurrentSdk() = std::move(sdk);
}

// `what` serves as both the kind of call and the event name, since a level event has no other
// name.
void LocalPublisherAnalytics::Level(const char* what, int level) {
    log_.Record("publisher", what, what, level, {});
}

void LocalPublisherAnalytics::LevelStarted(int level) {
    Level("level_started", level);
}

void LocalPublisherAnalytics::LevelCompleted(int level) {
    Level("level_completed", level);
}

void LocalPublisherAnalytics::LevelFailed(int level) {
    Level("level_failed", level);
}

void LocalPublisherAnalytics::Transaction(std::string_view type, int level, std::int64_t amount,
                                          std::int64_t finalAmount, std::string_view source) {
    // The parameter set is a temporary that refers to the text of `source`, so it is good only for
    // the duration of this call.
    log_.Record("publisher", "transaction", type, level,
                {{"amount", amount}, {"final_amount", finalAmount}, {"source", source}});
}

void LocalPublisherAnalytics::CustomEvent(std::string_view eventName, int level,
                                          const PublisherParameters& parameters) {
    log_.Record("publisher", "custom_event", eventName, level, parameters);
}

}  // namespace sdk
