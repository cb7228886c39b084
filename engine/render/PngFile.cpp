/*
 * Writes and reads 8-bit RGBA pictures through libpng. Writing uses the classic row-by-row
 * interface, whose errors arrive as jumps, while reading uses the simplified one, which returns a
 * status. Both return false and fill in the error text, if one was asked for, on failure.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace engine {

namespace {

// Lets unique_ptr close the file on every return path of WritePng.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr)
            std::fclose(f);
    }
};

void SetError(std::string* error, std::string message) {
    if (error != nullptr)
        *error = std::move(message);
}

}  // namespace

bool WritePng(const std::string& path, const PngImage& image, std::string* error) {
    // The row pointers below rely on this exact size: a 2x3 picture needs 24 bytes. The cast comes
    // first so that the product is computed in size_t, not int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        SetError(error, "cannot write an empty or malformed picture to " + path);
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        SetError(error, "cannot open " + path + " for writing");
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "out of memory writing " + path);
        return false;
    }
    // libpng reports an error in the calls below by jumping back here with a nonzero value. The
    // file is opened before this point, so the return still closes it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "failed writing " + path);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // stdio may still hold buffered bytes, so a full disk can first show up here.
    if (std::fflush(file.get()) != 0) {
        SetError(error, "failed writing " + path);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, PngImage* image, std::string* error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        SetError(error, "cannot read PNG " + path + ": " + img.message);
        return false;
    }
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. It must be set before
    // PNG_IMAGE_SIZE, which derives the buffer size from it.
    img.format = PNG_FORMAT_RGBA;
    image->width = static_cast<int>(img.width);
    image->height = static_cast<int>(img.height);
    image->rgba.assign(PNG_IMAGE_SIZE(img), 0);
    // A row stride of 0 means tightly packed rows, top first. After a failure here the image
    // already has its new size, so its content counts only when true is returned.
    if (!png_image_finish_read(&img, nullptr, image->rgba.data(), 0, nullptr)) {
        SetError(error, "cannot decode PNG " + path + ": " + img.message);
        png_image_free(&img);
        return false;
    }
    return true;
}

}  // namespace engine
