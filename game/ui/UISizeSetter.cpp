/*
 * Picks a position and scale by device class from one of two sets, with or without the banner, and
 * hands them to Apply. OnEnable and Start choose the banner set when a banner is already loaded,
 * and the IBannerLayout methods let others switch sets later.
 */
#include "game/ui/UISizeSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdvertisementManager.h"
#include "game/ui/DeviceClass.h"

namespace tessel {

bool BannerShown() {
    AdvertisementManager* ads = AdvertisementManager::Instance();
    return ads != nullptr && ads->BannerLoaded;
}

void UISizeSetter::OnEnable() {
    if (isEffectFromBanner && BannerShown())
        OnBannerLoaded();
}

void UISizeSetter::Start() {
    if (isEffectFromBanner && BannerShown()) {
        OnBannerLoaded();
        // Returning here keeps setOnStart from overwriting the banner layout.
        return;
    }
    if (setOnStart)
        SetSize();
}

void UISizeSetter::SetSize() {
    DeviceClass device = CurrentDeviceClass();
    Apply(ForDevice(device, lowPhonePos, highPhonePos, iPadPos),
          ForDevice(device, lowPhoneScale, highPhoneScale, iPadScale));
}

void UISizeSetter::OnBannerLoaded() {
    // Tested again because a caller may reach this through IBannerLayout without checking the
    // flag.
    if (!isEffectFromBanner)
        return;
    DeviceClass device = CurrentDeviceClass();
    Apply(ForDevice(device, lowPhonePosDependsBanner, highPhonePosDependsBanner,
                    iPadPosDependsBanner),
          ForDevice(device, lowPhoneScaleDependsBanner, highPhoneScaleDependsBanner,
                    iPadScaleDependsBanner));
}

void UISizeSetter::Apply(engine::Vector3 position, engine::Vector3 scale) {
    // Without a RectTransform the position is skipped, but the scale still applies.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition3D(position);
    transform()->SetLocalScale(scale);
}

}  // namespace tessel
