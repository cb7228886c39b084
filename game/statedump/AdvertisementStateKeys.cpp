/*
 * One writer is registered for the "ads" key, and it reads the advertising state afresh each time
 * it is called. Counts, the open advertisement and its remaining time come from the mediation SDK,
 * the interstitial counter from AdvertisementManager, and the banner's box from the canvases.
 * Either singleton may be null, and a default then takes its place, so the key has the same fields
 * in every dump.
 */
#include "game/statedump/AdvertisementStateKeys.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdvertisementManager.h"
#include "game/statedump/StateDump.h"
#include "sdk/MediationSdk.h"

namespace tessel {

namespace {
// Rounds to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
double Tenths(double value) {
    return std::round(value * 10.0) / 10.0;
}

// The box of the banner's advertisement on screen (what it shows, inside its strip), or null
// while no banner is shown.
StateDump::Json BannerBox() {
    for (engine::Canvas* canvas :
         engine::World::Current().FindObjectsOfType<engine::Canvas>(true)) {
        engine::Transform* content = canvas->transform()->Find("AdBanner/Content");
        // A canvas without a banner, or with a hidden one, is passed over; the first shown banner
        // with a rectangle is the answer.
        if (content == nullptr || !content->gameObject()->activeInHierarchy())
            continue;
        if (auto* rect = content->gameObject()->GetComponent<engine::RectTransform>())
            return StateDump::ScreenRect(rect);
    }
    return StateDump::Json();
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
        ads["banner"] = BannerBox();
        // A default Json is null, and it stays null unless an advertisement is open.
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
