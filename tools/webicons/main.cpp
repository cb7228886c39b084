// Paints the game's app icons for the browser build's manifest and home-screen links:
// icon-192.png, icon-512.png and apple-touch-icon.png (180 px) into the folder given.
#include <cstdio>
#include <string>

#include "content/AppIcon.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture2D.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: webicons OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct Icon {
        const char* name;
        int size;
    };
    for (Icon icon : {Icon{"icon-192.png", 192}, Icon{"icon-512.png", 512},
                      Icon{"apple-touch-icon.png", 180}}) {
        auto texture = content::PaintAppIcon(icon.size);
        engine::PngImage image{icon.size, icon.size, {}};
        image.rgba.resize(static_cast<std::size_t>(icon.size) * icon.size * 4);
        // The texture's rows go from the bottom up, a PNG's from the top down.
        const auto& pixels = texture->pixels();
        const std::size_t row = static_cast<std::size_t>(icon.size) * 4;
        for (int y = 0; y < icon.size; ++y) {
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * (icon.size - 1 - y)),
                        row, image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
        }
        std::string error;
        if (!engine::WritePng(folder + "/" + icon.name, image, &error)) {
            std::fprintf(stderr, "webicons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
