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

// Writes every sound (the effects and the music) as "<name>.wav" into `folder`, creating it;
// false with `error` set when one cannot be written.
bool WriteAll(const std::string& folder, std::string* error);

}  // namespace soundgen
