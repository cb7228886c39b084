/*
 * Classifies a screen by its pixel size and density. The static functions hold the rules and take
 * plain numbers, and the member functions feed them the current screen's values.
 */
#include "game/framework/SystemControlManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Velmora {

bool SystemControlManager::IsIpadScreen(int width, int height, float dpi) {
    int longer = std::max(width, height);
    int shorter = std::min(width, height);
    // Also keeps the division by the shorter side below from dividing by zero.
    if (shorter <= 0)
        return false;
    float w = static_cast<float>(width) / dpi;
    float h = static_cast<float>(height) / dpi;
    float diagonal = std::sqrt(w * w + h * h);
    // Integer division is enough here, as the quotient is below 2 exactly when the true ratio is.
    // A 2048 x 1536 screen at 264 dpi gives 1 and about 9.7 inches, so it passes.
    return longer / shorter < 2 && diagonal > 6.5f;
}

bool SystemControlManager::AboveIphone8Screen(int width, int height) {
    // Height over width, so orientation matters: 750 x 1334 gives about 1.78 and false, while 1334
    // x 750 gives about 0.56 and true.
    double ratio = static_cast<double>(height) / static_cast<double>(width);
    // The bounds are single-precision constants widened to double.
    return ratio <= static_cast<double>(1.7f) || ratio >= static_cast<double>(1.8f);
}

bool SystemControlManager::IsIpad() const {
    return IsIpadScreen(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

bool SystemControlManager::AboveIphone8() const {
    return AboveIphone8Screen(engine::Screen::width(), engine::Screen::height());
}

}  // namespace Velmora
