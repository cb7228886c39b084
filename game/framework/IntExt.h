#pragma once

namespace Velmora {

struct IntExt {
    // `value` limited to [minimum, maximum], both included, as a float.
    static float Clamp(int value, int minimum, int maximum) {
        if (value < minimum)
            value = minimum;
        else if (value > maximum)
            value = maximum;
        return static_cast<float>(value);
    }
};

}  // namespace Velmora
