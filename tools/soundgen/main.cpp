// Writes every sound of the game as a WAV file into the folder given.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/Synth.h"

// Returns 2 for a wrong argument count, 1 when the folder or a file cannot be written, and 0 once
// all sounds are out.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With the error code overload a failure is reported below instead of thrown; a folder that
    // already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot make %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    std::vector<soundgen::Sound> sounds = soundgen::Effects();
    sounds.push_back(soundgen::Music());
    for (const soundgen::Sound& sound : sounds) {
        std::string error;
        std::string path = (folder / (sound.name + ".wav")).string();
        // The first failure ends the run, leaving later sounds unwritten.
        if (!engine::WriteWav(path, sound.samples, soundgen::kRate, &error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
