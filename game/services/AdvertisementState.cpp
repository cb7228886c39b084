/*
 * Registers a callback that builds the "ads" object from the mediation SDK and the live
 * AdvertisementManager. Either may be null, in which case zeros, false or kInitialInterval fill
 * in, so the set of keys stays the same.
 */
#include "game/services/AdvertisementState.h"

#include <cmath>

#include "game/services/AdvertisementManager.h"
#include "game/ui/StateDump.h"
#include "sdk/MediationSdk.h"

namespace tessel {

namespace {
// Rounds to one decimal: 4.26 becomes 42.6, then 43, then 4.3.
double Tenths(double value) {
    return std::round(value * 10.0) / 10.0;
}
}  // namespace

void RegisterAdvertisementStateKeys(StateDump& dump) {
    dump.SetKey("ads", [] {
        using Json = StateDump::Json;
        const sdk::MediationSdk* network = sdk::MediationSdk::Instance();
        const AdvertisementManager* manager = AdvertisementManager::Instance();
        Json ads = Json::object();
        ads["rewardedShown"] = network != nullptr ? network->rewardedShown() : 0;
        ads["interstitialsShown"] = network != nullptr ? network->interstitialsShown() : 0;
        ads["bannerShown"] = network != nullptr && network->bannerVisible();
        // Keeps its default value when no full-screen ad is open; the key is written either way.
        Json open;
        if (network != nullptr && network->openAd()) {
            open = *network->openAd() == sdk::AdUnit::RewardedVideo ? "rewarded" : "interstitial";
        }
        ads["open"] = open;
        ads["secondsLeft"] = network != nullptr ? Tenths(network->secondsLeft()) : 0.0;
        ads["interCounter"] = manager != nullptr ? manager->interCounter : 0.0f;
        ads["interCounterMax"] =
            manager != nullptr ? manager->interCounterMax : AdvertisementManager::kInitialInterval;
        return std::optional<Json>(ads);
    });
}

}  // namespace tessel
