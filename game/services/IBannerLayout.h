#pragma once

namespace tessel {

// A layout helper with one layout for when the advertising banner is shown and one for when it
// is not. The ad manager calls one of the two on every helper of the scene, inactive ones
// included, each time a scene is loaded and each time a banner loads.
class IBannerLayout {
public:
    virtual ~IBannerLayout() = default;
    // The banner is on screen: take the banner layout (if the element has one).
    virtual void OnBannerLoaded() = 0;
    // No banner: take the layout without it.
    virtual void SetSize() = 0;
    // Helpers of a lower order are adapted first: interface elements (0) before scene
    // objects (1).
    virtual int BannerLayoutOrder() const { return 0; }
};

}  // namespace tessel
