#include "content/SoundFolder.h"

#include <SDL.h>

#include <filesystem>

#ifdef TESSEL_SOUNDS_AT_START
#include "engine/core/Debug.h"
#include "tools/soundgen/Sounds.h"
#endif

namespace content {

std::string SoundFolder() {
#ifdef TESSEL_SOUNDS_AT_START
    // The browser downloads no sounds: they are synthesised into the page's memory the first
    // time they are asked for.
    static bool made = false;
    if (!made) {
        made = true;
        std::string error;
        if (!soundgen::WriteAll(TESSEL_SOUND_DIR, &error))
            engine::Debug::LogWarning("the sounds could not be made: " + error);
    }
    return TESSEL_SOUND_DIR;
#else
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / ".." / "assets" / "sounds";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec))
            return beside.lexically_normal().string();
    }
    return TESSEL_SOUND_DIR;
#endif
}

}  // namespace content
