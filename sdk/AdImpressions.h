#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace sdk {

// One advertisement impression as the advertising mediation SDK reports it.
struct AdImpression {
    // The ad network that served it.
    std::string adNetwork;
    // The ad unit: rewarded video, interstitial or banner.
    std::string adUnit;
    // The placement instance's name.
    std::string instanceName;
    // How exact the revenue is, as the network says ("BID", "RATE", ...).
    std::string precision;
    // Revenue in US dollars; absent when the network did not say.
    std::optional<double> revenue;
};

// The mediation SDK's impression-success event: every subscriber hears every reported
// impression, in subscription order.
class AdImpressions {
public:
    using Handler = std::function<void(const AdImpression&)>;

    // Returns the subscription's id (never 0).
    static int Subscribe(Handler handler);
    // Removes a subscription; an unknown id does nothing.
    static void Unsubscribe(int id);
    static std::size_t SubscriberCount();
    // Called by the mediation SDK (or a test) for each impression.
    static void Report(const AdImpression& impression);
};

}  // namespace sdk
