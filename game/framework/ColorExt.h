#pragma once

#include "engine/core/Color.h"

namespace Velmora {

struct ColorExt {
    // The colour with its red, green and blue kept and its alpha replaced.
    static engine::Color SetColorAlpha(engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
};

}  // namespace Velmora
