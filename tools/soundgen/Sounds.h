#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct Sound {
    std::string name;
    std::vector<float> samples;
};

// Every short effect of the game, in a fixed order.
std::vector<Sound> Effects();
// The quiet background loop.
Sound Music();

}  // namespace soundgen
