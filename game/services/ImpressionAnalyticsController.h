#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"

namespace sdk {
struct AdImpression;
}

namespace tessel {

// Reports every advertisement impression that the mediation SDK announces to the app-analytics
// SDK, twice ("ad_impression", then "custom_ad_impression") with the same seven parameters.
// One live instance survives scene reloads and holds the only impression subscription; a copy
// made by a later scene load deactivates and removes itself.
class ImpressionAnalyticsController : public engine::Behaviour {
public:
    // The live instance, or nullptr.
    static ImpressionAnalyticsController* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Sends the two events for one impression; an impression without revenue is not reported.
    void ImpressionSuccessEvent(const sdk::AdImpression& impression);

private:
    int subscription_ = 0;
    static inline engine::WorldRef<ImpressionAnalyticsController> instance;
};

}  // namespace tessel
