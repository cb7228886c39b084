#pragma once

namespace tessel {

// The canvas that keeps a strip free for the advertising banner. The ad manager finds the
// scene's one implementation and calls BannerArea whenever the banner changes.
class IBannerArea {
public:
    virtual ~IBannerArea() = default;
    // Shows the strip at its device height, or hides it when the banner is switched off.
    virtual void BannerArea() = 0;
};

}  // namespace tessel
