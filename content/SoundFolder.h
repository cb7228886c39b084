#pragma once

#include <string>

namespace content {

// The folder of the game's sound files: "assets/sounds" beside the program's folder (as built
// and as shipped), else the build's own.
std::string SoundFolder();

}  // namespace content
