/*
 * Tries ../assets/sounds from SDL's base path, then the TESSEL_SOUND_DIR macro; the error_code
 * overload turns a failed folder check into that fallback instead of an exception.
 */
#include "content/SoundFolder.h"

#include <SDL.h>

#include <filesystem>

namespace content {

std::string SoundFolder() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / ".." / "assets" / "sounds";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec))
            return beside.lexically_normal().string();
    }
    return TESSEL_SOUND_DIR;
}

}  // namespace content
