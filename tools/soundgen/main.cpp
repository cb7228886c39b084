// Writes every sound of the game as a WAV file into the folder given.
#include <cstdio>
#include <string>

#include "tools/soundgen/Sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::string error;
    if (!soundgen::WriteAll(argv[1], &error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
