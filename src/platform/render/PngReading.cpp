#include "platform/render/PngReading.h"

#include <png.h>

#include <cstring>

std::optional<Bitmap> readPng(std::string_view file) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
    // Every kind of PNG, with a palette, grey or sixteen bits to a channel, comes out as red, green, blue and alpha.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    const bool read = png_image_finish_read(&image, nullptr, bitmap.bytes.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!read) return std::nullopt;
    return bitmap;
}
