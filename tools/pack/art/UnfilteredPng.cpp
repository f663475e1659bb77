/*
 * Decodes a PNG held in memory to 8-bit RGBA with libpng's simplified API, then encodes the same
 * pixels again row by row with filtering turned off. The two halves meet only in the pixel buffer
 * and its width and height. When libpng fails in either half, the caller gets a
 * std::runtime_error.
 */
#include "pack/art/UnfilteredPng.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Pack {

namespace {

std::vector<unsigned char> pixelsOf(std::string_view png, png_uint_32& width, png_uint_32& height) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        throw std::runtime_error(std::string("a drawn picture cannot be read: ") + image.message);
    // Set between the two read calls: the header is known by now, and PNG_IMAGE_SIZE and the final
    // read both go by this format. A picture of 3 by 2 pixels takes 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    width = image.width;
    height = image.height;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    const std::string problem = image.message;
    png_image_free(&image);
    if (!read) throw std::runtime_error("a drawn picture cannot be read: " + problem);
    return pixels;
}

void append(png_structp writer, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
}

// Writes the rows into `written`; false where libpng fails, which it tells by jumping back here, so that nothing
// here holds what would need destroying.
bool write(const unsigned char* pixels, png_uint_32 width, png_uint_32 height, std::string& written) {
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    // A null writer leaves info null too, so the test stops before png_jmpbuf would touch it.
    // Later libpng errors return to this setjmp, and the branch then frees both structs.
    if (!info || setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, &written, append, nullptr);
    png_set_IHDR(writer, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(writer, info);
    // Widening row first keeps the offset out of 32-bit arithmetic, which would wrap for pictures
    // of 4 GiB or more.
    for (png_uint_32 row = 0; row < height; ++row) png_write_row(writer, pixels + size_t{row} * width * 4);
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace

std::string unfilteredPng(std::string_view png) {
    png_uint_32 width = 0, height = 0;
    const std::vector<unsigned char> pixels = pixelsOf(png, width, height);
    std::string written;
    if (!write(pixels.data(), width, height, written)) throw std::runtime_error("a drawn picture cannot be written");
    return written;
}

}  // namespace Pack
