/*
 * Turns a Picture into PNG bytes. Its body is wrapped in an SVG document, emoji elements are
 * replaced by embedded PNGs from the font, librsvg draws the result on a cairo surface, and the
 * encoded image passes through unfilteredPng before a text chunk with density and slices is put
 * in. Mistakes in the picture end in a ContentError that carries its origin. recipeOf must name
 * every field that shapes the result, or the cache returns a picture that no longer fits.
 */
#include "pack/art/Rasteriser.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <sstream>

#include "pack/art/EmojiFont.h"
#include "pack/art/UnfilteredPng.h"
#include "pack/source/Bytes.h"
#include "pack/source/SourceFile.h"

namespace Pack {

namespace {

// Raise it with any change to this file that changes what is drawn, or the cache keeps the old pictures.
constexpr int revision = 3;
constexpr int largestSide = 4096;
constexpr float defaultEmojiShare = 0.84f;

// The part of the drawing's own coordinates that the picture shows, which may differ from its size
// on the canvas.
struct Frame {
    float x = 0, y = 0, width = 0, height = 0;
};

Frame frameOf(const Picture& picture) {
    Frame frame{0, 0, picture.width, picture.height};
    if (!picture.viewBox.empty() &&
        !(std::istringstream(picture.viewBox) >> frame.x >> frame.y >> frame.width >> frame.height)) {
        throw ContentError(picture.origin, "viewBox must be \"x y width height\"");
    }
    return frame;
}

// Removes an attribute that SVG does not know, and gives its number.
float take(pugi::xml_node element, const char* name, float absent) {
    const float value = element.attribute(name).as_float(absent);
    element.remove_attribute(name);
    return value;
}

// The id keeps the filters of several emoji in one drawing apart. The last matrix multiplies red,
// green and blue by the brightness and leaves alpha as it is.
std::string colourFilter(int id, float hue, float saturation, float brightness) {
    return fmt::format(R"(<filter id="emoji-colour-{0}" color-interpolation-filters="sRGB"
        filterUnits="userSpaceOnUse" x="-5000" y="-5000" width="10000" height="10000">
        <feColorMatrix type="hueRotate" values="{1}"/><feColorMatrix type="saturate" values="{2}"/>
        <feColorMatrix values="{3} 0 0 0 0  0 {3} 0 0 0  0 0 {3} 0 0  0 0 0 1 0"/></filter>)",
                       id, hue, saturation, brightness);
}

// Turns an <emoji> into a group, which keeps the other attributes, around the font's picture.
void expandEmoji(pugi::xml_node emoji, const Frame& frame, int id) {
    const std::string png = EmojiFont::png(emoji.text().get());
    const float x = take(emoji, "x", frame.x + frame.width / 2);
    const float y = take(emoji, "y", frame.y + frame.height / 2);
    // In a 100 x 60 frame the default size is 0.84 * 60 = 50.4, and 50.4 / 128 gives a scale of
    // about 0.39.
    const float scale =
        take(emoji, "size", defaultEmojiShare * std::min(frame.width, frame.height)) / EmojiFont::Height;
    const float rotation = take(emoji, "rotate", 0);
    const float hue = take(emoji, "hue", 0);
    const float saturation = take(emoji, "saturation", 1);
    const float brightness = take(emoji, "brightness", 1);
    const bool flipped = emoji.attribute("flip").as_bool();
    const bool recoloured = hue != 0 || saturation != 1 || brightness != 1;

    // The image is centred on the origin, so that rotation, scaling and the mirroring by a
    // negative x scale work about its middle before it is moved to x, y. The filter sits on an
    // inner group, which leaves the outer one free for a filter attribute of its own.
    const std::string markup = fmt::format(
        R"svg({}<g {}><image transform="translate({} {}) rotate({}) scale({} {})" x="{}" y="{}" width="{}" height="{}"
           href="data:image/png;base64,{}"/></g>)svg",
        recoloured ? colourFilter(id, hue, saturation, brightness) : "",
        recoloured ? fmt::format("filter=\"url(#emoji-colour-{})\"", id) : "", x, y, rotation, flipped ? -scale : scale,
        scale, -EmojiFont::Width / 2, -EmojiFont::Height / 2, EmojiFont::Width, EmojiFont::Height, base64(png));
    emoji.set_name("g");
    emoji.remove_children();
    emoji.append_buffer(markup.data(), markup.size());
}

std::string plainSvg(const Picture& picture) {
    const Frame frame = frameOf(picture);
    const XmlSource svg(
        {picture.origin.file,
         fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
                                         width="{}" height="{}" viewBox="{} {} {} {}">{}</svg>)",
                     picture.width, picture.height, frame.x, frame.y, frame.width, frame.height, picture.body)});
    int count = 0;
    // The list is complete before the loop starts, so the nodes that expandEmoji adds are not
    // visited.
    for (pugi::xml_node element : descendants(svg.root())) {
        if (element.name() == std::string_view("emoji")) expandEmoji(element, frame, ++count);
    }
    return outerXml(svg.root());
}

std::string draw(const Picture& picture, int width, int height) {
    const std::string svg = plainSvg(picture);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* canvas = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    if (RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error)) {
        rsvg_handle_render_document(handle, canvas, &viewport, &error);
        g_object_unref(handle);
    }

    std::string png;
    const auto append = [](void* bytes, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_write_to_png_stream(surface, append, &png);
    cairo_destroy(canvas);
    cairo_surface_destroy(surface);
    // Either step of librsvg may have set the error. The cairo objects are freed before the throw,
    // as nothing else owns them.
    if (!error) return png;

    const std::string problem = error->message;
    g_error_free(error);
    throw ContentError(picture.origin, problem);
}

std::string description(const Picture& picture) {
    std::string text = fmt::format("density={}", picture.density);
    if (picture.slice.empty()) return text;
    float left = 0, top = 0, right = 0, bottom = 0;
    if (!(std::istringstream(picture.slice) >> left >> top >> right >> bottom)) {
        throw ContentError(picture.origin, "slice must be \"left top right bottom\"");
    }
    // Density 2 with slice "8 8 8 8" gives "density=2;slice=8,8,8,8".
    return fmt::format("{};slice={},{},{},{}", text, left, top, right, bottom);
}

// PNG stores numbers with the highest byte first: 300 becomes 00 00 01 2c.
std::string bigEndian(uint32_t number) {
    return {static_cast<char>(number >> 24), static_cast<char>(number >> 16), static_cast<char>(number >> 8),
            static_cast<char>(number)};
}

void insertTextChunk(std::string& png, const std::string& text) {
    // The signature takes 8 bytes; the header chunk has 4 for its length, 4 for its type, 13 of
    // data and 4 of checksum.
    constexpr size_t endOfHeaderChunk = 33;
    const std::string data = std::string("kestrova") + '\0' + text;
    // The length counts the data alone, while the checksum covers the type as well.
    png.insert(endOfHeaderChunk,
               bigEndian(static_cast<uint32_t>(data.size())) + "tEXt" + data + bigEndian(crc32("tEXt" + data)));
}

}  // namespace

// The name and origin are left out, so a picture that is only renamed keeps its cache entry.
std::string recipeOf(const Picture& picture) {
    return fmt::format("picture {} {} {} {} [{}] [{}] {}", revision, picture.width, picture.height, picture.density,
                       picture.viewBox, picture.slice, picture.body);
}

std::string rasterise(const Picture& picture) {
    // Rounds to the nearest pixel: 40.3 units at density 2 make 80.6, so 81.
    const int width = static_cast<int>(std::lround(picture.width * picture.density));
    const int height = static_cast<int>(std::lround(picture.height * picture.density));
    if (std::min(width, height) < 1 || std::max(width, height) > largestSide) {
        throw ContentError(picture.origin, fmt::format("\"{}\" would be {} x {} pixels; a side must be 1 to {}",
                                                       picture.name, width, height, largestSide));
    }
    std::string png = unfilteredPng(draw(picture, width, height));
    insertTextChunk(png, description(picture));
    return png;
}

}  // namespace Pack
