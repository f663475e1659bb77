/*
 * Lays labelled PNGs out in rows and writes them as one picture. The first pass decodes each PNG,
 * shrinks it if needed and gives it a place; only then is the height of the sheet known, so
 * drawing is a second pass over the finished cells. The decoded surfaces stay alive in the cells
 * between the two.
 */
#include "pack/art/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Pack {

namespace {

constexpr double sheetWidth = 1500;
constexpr double gap = 12;
constexpr double labelHeight = 16;
constexpr double narrowestCell = 100;
constexpr double largestSide = 640;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Position and size are in sheet pixels, with the scale already applied; the label goes below that
// box.
struct Cell {
    std::string label;
    Surface picture;
    double scale, x, y, width, height;
};

Surface decode(std::string_view png) {
    const auto read = [](void* source, unsigned char* data, unsigned length) {
        // The source is decode's own view, which loses from its front what each call takes.
        std::string_view& rest = *static_cast<std::string_view*>(source);
        if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, rest.data(), length);
        rest.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
    };
    return {cairo_image_surface_create_from_png_stream(read, &png), cairo_surface_destroy};
}

void drawCell(cairo_t* canvas, const Cell& cell) {
    cairo_save(canvas);
    cairo_translate(canvas, cell.x, cell.y);
    cairo_set_source_rgb(canvas, 0.96, 0.89, 0.76);
    cairo_rectangle(canvas, 0, 0, cell.width, cell.height);
    cairo_fill(canvas);

    // The end of a name tells most, so a long one loses its beginning.
    const char* label = cell.label.c_str();
    // Drops one byte at a time; an empty label has no width, so the loop ends there at the latest.
    for (cairo_text_extents_t extents;; ++label) {
        cairo_text_extents(canvas, label, &extents);
        if (extents.width <= std::max(cell.width, narrowestCell)) break;
    }
    cairo_set_source_rgb(canvas, 0.42, 0.25, 0.14);
    cairo_move_to(canvas, 0, cell.height + labelHeight - 3);
    cairo_show_text(canvas, label);

    // Scaled only now, so that the label keeps its size.
    cairo_scale(canvas, cell.scale, cell.scale);
    cairo_set_source_surface(canvas, cell.picture.get(), 0, 0);
    cairo_paint(canvas);
    cairo_restore(canvas);
}

}  // namespace

void writeContactSheet(const std::filesystem::path& file, std::vector<LabelledPng> pictures) {
    // This order puts "9" before "10".
    std::ranges::sort(pictures, [](auto& a, auto& b) { return strverscmp(a.label.c_str(), b.label.c_str()) < 0; });

    std::vector<Cell> cells;
    double x = gap, y = gap, bottom = gap;
    for (const auto& [label, png] : pictures) {
        Surface picture = decode(png);
        const double width = cairo_image_surface_get_width(picture.get());
        const double height = cairo_image_surface_get_height(picture.get());
        const double scale = std::min(1.0, largestSide / std::max(width, height));
        // A 1280 x 320 picture gets scale 0.5 and becomes 640 x 160, so room is 652. With three of
        // them, the first is at x = 12 and the second at 664; the third would reach 1968, past
        // 1500, so it starts a row at y = 12 + 160 + 16 + 12 = 200.
        const double room = std::ceil(std::max(width * scale, narrowestCell)) + gap;
        if (x + room > sheetWidth) x = gap, y = bottom;
        cells.push_back({label, std::move(picture), scale, x, y, width * scale, height * scale});
        x += room;
        bottom = std::max(bottom, std::ceil(y + height * scale + labelHeight + gap));
    }

    const Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetWidth, static_cast<int>(bottom)),
                        cairo_surface_destroy);
    cairo_t* canvas = cairo_create(sheet.get());
    cairo_set_source_rgb(canvas, 1, 0.97, 0.91);
    cairo_paint(canvas);
    cairo_set_font_size(canvas, 12);
    for (const Cell& cell : cells) drawCell(canvas, cell);
    cairo_destroy(canvas);
    if (cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace Pack
