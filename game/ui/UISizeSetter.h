#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/services/IBannerLayout.h"

namespace tessel {

// Places and scales an interface element for the device class, with a second set of values for
// when the advertising banner is shown (isEffectFromBanner).
class UISizeSetter : public engine::Behaviour, public IBannerLayout {
public:
    // Anchored positions.
    engine::Vector3 lowPhonePos, highPhonePos, iPadPos;
    engine::Vector3 lowPhonePosDependsBanner, highPhonePosDependsBanner, iPadPosDependsBanner;
    engine::Vector3 lowPhoneScale{1, 1, 1}, highPhoneScale{1, 1, 1}, iPadScale{1, 1, 1};
    engine::Vector3 lowPhoneScaleDependsBanner{1, 1, 1}, highPhoneScaleDependsBanner{1, 1, 1},
        iPadScaleDependsBanner{1, 1, 1};
    // Apply the layout without banner at start.
    bool setOnStart = true;
    // The element has a banner layout.
    bool isEffectFromBanner = false;

    void OnEnable() override;
    void Start() override;

    void SetSize() override;
    void OnBannerLoaded() override;
    int BannerLayoutOrder() const override { return 0; }

private:
    void Apply(engine::Vector3 position, engine::Vector3 scale);
};

// Whether the ad manager has a banner on screen (false while there is no ad manager).
bool BannerShown();

}  // namespace tessel
