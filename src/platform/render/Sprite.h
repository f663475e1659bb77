#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

// Pixels as red, green, blue and alpha bytes, the top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;

    Bitmap() = default;
    // Fully transparent.
    Bitmap(int width, int height) : width(width), height(height), bytes(size_t{4} * width * height) {}

    // Nothing for bytes that are neither PNG nor JPEG.
    static std::optional<Bitmap> decode(std::string_view file);
    bool savePng(const std::string& path) const;

    uint8_t* pixel(int x, int y) { return &bytes[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &bytes[(static_cast<size_t>(y) * width + x) * 4]; }
    // Copies the source with its top left corner at x, y. What does not fit is cut off.
    void paste(const Bitmap& source, int x, int y);
};

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A picture that can be drawn. It reaches the graphics card when it is first on screen.
class Texture {
public:
    // Decodes at once; null for bytes that are no picture.
    static TexturePtr decode(std::string file);
    // Reads only the header of a PNG that is known to be sound, and decodes when it is first drawn. Given the place
    // of its file, it keeps none of the file's bytes and reads them again there when it needs them.
    static TexturePtr fromPackedPng(std::string file, std::filesystem::path origin = {});
    static TexturePtr fromBitmap(Bitmap bitmap, float density = 1);
    // Clear, and holding no pixels until a bitmap is written into it or somebody asks for them all.
    static TexturePtr blank(int width, int height, float density = 1);

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    // Pixels to a canvas unit, and the nine-slice border in canvas units, as the packer noted them.
    float density() const { return pixelsPerUnit; }
    const Insets& slice() const { return border; }

    // The readable copy, decoded again if it was dropped.
    const Bitmap& pixels();
    // The same without keeping them, which several threads may do at once.
    Bitmap copyOfPixels() const;
    // Does nothing to a texture that has no file to come back from. A large picture's go on the picture threads.
    void dropPixels();
    // Starts decoding on the picture threads, so that whoever wants the pixels first finds them ready or nearly so.
    void decodeAhead();
    // Copies a bitmap into the texture with its top left corner at x, y.
    void write(const Bitmap& source, int x, int y);
    // The same for a picture, which is decoded only when these pixels are needed.
    void write(const TexturePtr& source, int x, int y);

    // Never the same for two textures, nor before and after a `write`.
    uint64_t contentId() const { return id; }
    // Starts to bring it into the cache, ahead of a look at it.
    void fetchContentId() const { __builtin_prefetch(&id); }

    // What one `write` has put into the texture, for as long as no other has touched it.
    struct Patch {
        // In pixels.
        Rect area;
        uint64_t contentId;
        // The picture that is still to be copied in, which nobody changes; null once it is in the pixels.
        std::shared_ptr<const Texture> pending;
    };
    // The patch that covers just that part, given in fractions; null when there is none.
    const Patch* patchAt(const Rect& part) const;
    Bitmap pixelsOf(const Patch& patch) const;
    // A texture with just the patch's pixels, which another thread may read.
    Texture copyOf(const Patch& patch) const;

private:
    Texture();
    void readPackerNote();
    void addPatch(const Rect& area, std::shared_ptr<const Texture> pending);
    bool isPending() const;
    bool hasFile() const { return !file.empty() || !origin.empty(); }
    void forgetFile();

    std::string file;
    std::filesystem::path origin;
    Bitmap bitmap;
    // A decoding started ahead, shared with the copies made meanwhile.
    struct Decoding;
    std::shared_ptr<Decoding> decoding;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float pixelsPerUnit = 1;
    Insets border;
    uint64_t id;
    std::vector<Patch> patches;
};

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// A rectangle of a texture, with a size on the canvas.
struct Sprite {
    TexturePtr texture;
    // Fractions of the texture, from its top left corner.
    Rect area{{0, 0}, {1, 1}};
    std::string name;

    // Null for no texture.
    static SpritePtr of(TexturePtr texture, std::string name = {});
    static SpritePtr of(TexturePtr texture, int x, int y, int width, int height);

    Vec2 nativeSize() const;
};

// A field that names a packaged picture or an emoji.
template <>
struct Codec<SpritePtr> {
    static void read(const Json& source, SpritePtr& value);
    static void write(Json& target, const SpritePtr& value);
};
