#pragma once

#include "game/framework/ScriptableBase.h"

namespace Velmora {

// Manager asset answering questions about the screen's shape, for the layout helpers.
class SystemControlManager : public ScriptableBase {
public:
    // A tablet: the longer side is less than twice the shorter one and the diagonal is more
    // than 6.5 inches.
    bool IsIpad() const;
    // Any screen except those whose height-to-width ratio lies strictly between 1.7 and 1.8.
    bool AboveIphone8() const;

    // The same questions for a screen of `width` x `height` pixels at `dpi` dots per inch.
    static bool IsIpadScreen(int width, int height, float dpi);
    static bool AboveIphone8Screen(int width, int height);
};

}  // namespace Velmora
