#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/services/IBannerLayout.h"

namespace tessel {

// Places a scene object (its local position) for the device class, with a second set of values
// for when the advertising banner is shown (isEffectFromBanner).
class PositionSetter : public engine::Behaviour, public IBannerLayout {
public:
    engine::Vector3 lowPhonePos, highPhonePos, iPadPos;
    engine::Vector3 lowPhonePosDependsBanner, highPhonePosDependsBanner, iPadPosDependsBanner;
    // Apply the position without banner at start.
    bool setOnWakeUp = true;
    bool isEffectFromBanner = false;

    void OnEnable() override;
    void Start() override;

    void SetSize() override;
    void OnBannerLoaded() override;
    int BannerLayoutOrder() const override { return 1; }

private:
    // Its own shape test: tablets count as high phones unless their ratio says low.
    engine::Vector3 Pick(engine::Vector3 low, engine::Vector3 high, engine::Vector3 tablet) const;
};

}  // namespace tessel
