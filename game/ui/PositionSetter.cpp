/*
 * Sets one of six local positions, picked by device class and by whether the banner shows.
 * OnEnable acts for the banner alone, while Start falls back to the plain position.
 */
#include "game/ui/PositionSetter.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/DeviceClass.h"
#include "game/ui/UISizeSetter.h"

namespace tessel {

void PositionSetter::OnEnable() {
    if (isEffectFromBanner && BannerShown())
        OnBannerLoaded();
}

void PositionSetter::Start() {
    if (isEffectFromBanner && BannerShown()) {
        OnBannerLoaded();
        // Returning here keeps SetSize from overwriting the banner position.
        return;
    }
    if (setOnWakeUp)
        SetSize();
}

engine::Vector3 PositionSetter::Pick(engine::Vector3 low, engine::Vector3 high,
                                     engine::Vector3 tablet) const {
    // Tablets are settled first, so the low or high test sees other devices.
    if (CurrentDeviceClass() == DeviceClass::Tablet)
        return tablet;
    return IsLowPhoneScreen(engine::Screen::width(), engine::Screen::height()) ? low : high;
}

void PositionSetter::SetSize() {
    transform()->SetLocalPosition(Pick(lowPhonePos, highPhonePos, iPadPos));
}

void PositionSetter::OnBannerLoaded() {
    if (!isEffectFromBanner)
        return;
    transform()->SetLocalPosition(
        Pick(lowPhonePosDependsBanner, highPhonePosDependsBanner, iPadPosDependsBanner));
}

}  // namespace tessel
