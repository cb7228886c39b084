/*
 * Forwards ad impressions that carry revenue to the app analytics SDK. Awake keeps a single
 * instance, starts the SDK's dependency check and subscribes to impressions; each one then reaches
 * ImpressionSuccessEvent, which logs it under two event names. OnDestroy ends the subscription.
 */
#include "game/services/ImpressionAnalyticsController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/services/AnalyticsSettings.h"
#include "sdk/AdImpressions.h"
#include "sdk/AppAnalytics.h"

namespace tessel {

void ImpressionAnalyticsController::Awake() {
    // A copy is switched off and leaves before subscribing; a second subscriber would log every
    // impression twice.
    if (instance.get() != nullptr && instance.get() != this) {
        gameObject()->SetActive(false);
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());

    // The continuation only switches the SDK's own settings.
    sdk::AppAnalytics::Current().CheckAndFixDependencies([](sdk::DependencyStatus status) {
        sdk::AppAnalytics& analytics = sdk::AppAnalytics::Current();
        // Collection is enabled whatever the status is; only creating the default app depends on
        // the dependencies being available.
        analytics.SetAnalyticsCollectionEnabled(true);
        if (status == sdk::DependencyStatus::Available) {
            analytics.InitializeDefaultApp();
        } else {
            engine::Debug::LogError("Could not resolve all app analytics dependencies: " +
                                    std::string(sdk::DependencyStatusName(status)));
        }
    });

    engine::Ref<ImpressionAnalyticsController> self(this);
    subscription_ = sdk::AdImpressions::Subscribe([self](const sdk::AdImpression& impression) {
        if (ImpressionAnalyticsController* live = self.get())
            live->ImpressionSuccessEvent(impression);
    });
}

void ImpressionAnalyticsController::OnDestroy() {
    // An id of 0 stands for no subscription, which is the case for a copy that left Awake early.
    // Clearing it afterwards makes a repeated call do nothing.
    if (subscription_ != 0)
        sdk::AdImpressions::Unsubscribe(subscription_);
    subscription_ = 0;
}

void ImpressionAnalyticsController::ImpressionSuccessEvent(const sdk::AdImpression& impression) {
    // Tests presence, not size: a revenue of 0 that was reported is still logged, and the
    // dereference below relies on this check.
    if (!impression.revenue)
        return;
    const sdk::AppAnalyticsParameters parameters = {
        {"ad_platform", AnalyticsSettings::Current().mediationPlatform},
        {"ad_source", impression.adNetwork},
        {"ad_unit_name", impression.adUnit},
        {"ad_format", impression.instanceName},
        {"value", *impression.revenue},
        {"currency", "USD"},
        {"precision", impression.precision},
    };
    sdk::AppAnalytics& analytics = sdk::AppAnalytics::Current();
    // Both events share one parameter list, so a change to it alters both reports.
    analytics.LogEvent("ad_impression", parameters);
    analytics.LogEvent("custom_ad_impression", parameters);
}

}  // namespace tessel
