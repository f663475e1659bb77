/*
 * Turns PNG and JPEG bytes into RGBA bitmaps and keeps them behind textures that can give up their
 * pixels and decode them again. A texture's pixels come from its bitmap, else from a decoding
 * started ahead, else from its file bytes or the place they were read from; pictures still pending
 * in patches are then laid on top. Pixels may only be dropped while there is a file to come back
 * from, so once a write is merged into the bitmap the file is forgotten. Sprites are fractions of
 * such a texture, sized by its density.
 */
#include "platform/render/Sprite.h"

#include <SDL_image.h>
#include <algorithm>

#include <atomic>
#include <fstream>
#include <mutex>

#include "platform/render/PictureWorkers.h"
#include "platform/render/PngReading.h"

namespace {

constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view jpegSignature = "\xFF\xD8\xFF";
// Bounds a decoded PNG to 8192 * 8192 * 4 bytes, which is 256 MiB.
constexpr int longestSide = 8192;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Textures and patches draw from this one counter, so their ids never collide. Counting starts at
// 1.
uint64_t nextContentId() {
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

// Reads past the end take the bytes that are left, or give 0, instead of throwing: the offset is
// clamped because `substr` throws beyond the size. The bytes 0, 0, 1, 2 give 258.
uint32_t bigEndianAt(std::string_view bytes, size_t offset) {
    uint32_t value = 0;
    for (const char byte : bytes.substr(std::min(offset, bytes.size()), 4))
        value = value << 8 | static_cast<uint8_t>(byte);
    return value;
}

// Nothing for bytes that are no PNG of a sane size.
std::optional<std::pair<int, int>> pngSize(std::string_view file) {
    // A PNG starts with an 8 byte signature, then the length and type of its header chunk, 4 bytes
    // each; width and height follow.
    constexpr size_t widthOffset = 16;
    const uint32_t width = bigEndianAt(file, widthOffset);
    const uint32_t height = bigEndianAt(file, widthOffset + 4);
    // The subtraction is unsigned, so a side of 0 wraps round to the largest value and is refused
    // with the long ones, while 8192 itself passes.
    if (!file.starts_with(pngSignature) || width - 1 >= longestSide || height - 1 >= longestSide) return std::nullopt;
    return std::pair<int, int>(width, height);
}

}  // namespace

std::optional<Bitmap> Bitmap::decode(std::string_view file) {
    // A PNG with a side out of range stops here, before any decoder sees it.
    if (!pngSize(file) && !file.starts_with(jpegSignature)) return std::nullopt;
    if (pngSize(file)) {
        // When this reader gives nothing, SDL_image still gets its try below.
        if (auto png = readPng(file)) return png;
    }
    // The stream reads straight from `file` without a copy; the 1 has SDL_image close it, also
    // when loading fails.
    const Surface loaded(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1),
                         SDL_FreeSurface);
    if (!loaded) return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    Bitmap bitmap(rgba->w, rgba->h);
    // Row by row, since a surface's pitch may be longer than its pixels while a bitmap's rows lie
    // close together.
    for (int y = 0; y < bitmap.height; ++y) {
        std::memcpy(bitmap.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t{4} * bitmap.width);
    }
    return bitmap;
}

bool Bitmap::savePng(const std::string& path) const {
    // SDL wants a mutable pointer, but the surface only borrows the pixels: freeing it leaves
    // `bytes` alone.
    auto* const data = const_cast<uint8_t*>(bytes.data());
    const Surface view(SDL_CreateRGBSurfaceWithFormatFrom(data, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    return view && IMG_SavePNG(view.get(), path.c_str()) == 0;
}

void Bitmap::paste(const Bitmap& source, int x, int y) {
    // A source 4 wide at x = -1 gets left 0 and right 3, so three pixels are copied from its
    // column 1 on. Pixels are replaced, alpha included, not blended.
    const int left = std::max(x, 0);
    const int right = std::min(x + source.width, width);
    // Testing `left < right` here keeps a source that lies wholly to one side from reaching
    // `memcpy` with a negative length.
    for (int row = std::max(y, 0); left < right && row < std::min(y + source.height, height); ++row) {
        std::memcpy(pixel(left, row), source.pixel(left - x, row - y), size_t{4} * (right - left));
    }
}

namespace {

// A file that cannot be opened reads as empty, which `decoded` turns into a clear picture.
std::string readAgain(const std::filesystem::path& origin) {
    std::ifstream in(origin, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Clear where the file is no picture.
Bitmap decoded(std::string_view file, int width, int height) {
    auto bitmap = Bitmap::decode(file);
    return bitmap ? std::move(*bitmap) : Bitmap(width, height);
}

// From the bytes kept, or else from the file where they came from.
Bitmap decodedFile(const std::string& file, const std::filesystem::path& origin, int width, int height) {
    // With neither bytes nor origin the empty string fails to decode and a clear bitmap of the
    // given size results, which is how a blank texture gets its pixels.
    return file.empty() && !origin.empty() ? decoded(readAgain(origin), width, height) : decoded(file, width, height);
}

}  // namespace

// Whoever comes first decodes: the picture threads, or one who cannot wait for them to get round to it.
struct Texture::Decoding {
    Decoding(std::string file, std::filesystem::path origin, int width, int height)
        : file(std::move(file)), origin(std::move(origin)), width(width), height(height) {}

    // Callers that arrive during the decoding wait for it, then all read the same bitmap. The
    // reference lasts as long as this object.
    const Bitmap& get() {
        std::call_once(once, [this] { bitmap = decodedFile(file, origin, width, height); });
        return bitmap;
    }

    std::once_flag once;
    // Own copies, so a picture thread never touches the texture, whose file may be forgotten
    // meanwhile.
    const std::string file;
    const std::filesystem::path origin;
    const int width, height;
    Bitmap bitmap;
};

Texture::Texture() : id(nextContentId()) {}

TexturePtr Texture::decode(std::string file) {
    auto bitmap = Bitmap::decode(file);
    if (!bitmap) return nullptr;
    const TexturePtr texture = fromBitmap(std::move(*bitmap));
    // Kept so that `dropPixels` has something to decode again. The note is read from this member,
    // so it must be set first.
    texture->file = std::move(file);
    texture->readPackerNote();
    return texture;
}

TexturePtr Texture::fromPackedPng(std::string file, std::filesystem::path origin) {
    const auto size = pngSize(file);
    if (!size) return nullptr;
    const TexturePtr texture(new Texture);
    std::tie(texture->pixelWidth, texture->pixelHeight) = *size;
    texture->file = std::move(file);
    // Must come before the bytes are cleared below. Clearing alone would keep their memory, hence
    // the shrinking.
    texture->readPackerNote();
    if (!origin.empty()) {
        texture->file.clear();
        texture->file.shrink_to_fit();
        texture->origin = std::move(origin);
    }
    return texture;
}

TexturePtr Texture::fromBitmap(Bitmap bitmap, float density) {
    const TexturePtr texture(new Texture);
    texture->pixelWidth = bitmap.width;
    texture->pixelHeight = bitmap.height;
    texture->pixelsPerUnit = density;
    texture->bitmap = std::move(bitmap);
    return texture;
}

TexturePtr Texture::blank(int width, int height, float density) {
    const TexturePtr texture(new Texture);
    texture->pixelWidth = width;
    texture->pixelHeight = height;
    texture->pixelsPerUnit = density;
    return texture;
}

// The note is a text chunk such as "density=2;slice=10,10,10,14".
void Texture::readPackerNote() {
    // The length is given because the marker ends in a zero byte, where a plain literal would be
    // cut off.
    constexpr std::string_view marker("tEXtkestrova\0", 13);
    const size_t found = file.find(marker);
    if (found == std::string::npos || found < 4) return;
    // The four bytes before a chunk's type hold the length of its data alone, so 4 is added for
    // the type. For "density=2" the data is 18 bytes with keyword and zero, the chunk 22, and 9
    // remain after the marker.
    const std::string chunk = file.substr(found, size_t{4} + bigEndianAt(file, found - 4));
    for (const std::string& entry : strings::split(chunk.substr(std::min(marker.size(), chunk.size())), ';')) {
        const auto parts = strings::split(entry, '=');
        std::vector<float> numbers;
        for (const auto& number : strings::split(parts.back(), ','))
            numbers.push_back(strings::parseFloat(number).value_or(0));
        // Zero, which also stands for an unreadable number, is passed over, as `nativeSize`
        // divides by the density.
        if (parts.front() == "density" && numbers.front() > 0) pixelsPerUnit = numbers.front();
        if (parts.front() == "slice" && numbers.size() == 4) border = {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
}

const Bitmap& Texture::pixels() {
    if (!bitmap.bytes.empty() && !isPending()) return bitmap;
    // Takes the decoding's result, so it must run before the decoding is let go.
    bitmap = copyOfPixels();
    decoding = {};
    if (!isPending()) return bitmap;
    // The pictures written in are now part of the pixels, which the file no longer holds.
    for (Patch& patch : patches) patch.pending.reset();
    forgetFile();
    return bitmap;
}

// From here on `dropPixels` does nothing, so the bitmap must already hold all that the file gave.
void Texture::forgetFile() {
    file.clear();
    origin.clear();
}

Bitmap Texture::copyOfPixels() const {
    Bitmap whole = !bitmap.bytes.empty() ? bitmap
                   : decoding            ? decoding->get()
                                         : decodedFile(file, origin, pixelWidth, pixelHeight);
    // Patches never overlap, as `addPatch` sees to it, so their order does not matter. A pending
    // picture may have pending ones of its own, which the call resolves in turn.
    for (const Patch& patch : patches) {
        if (patch.pending)
            whole.paste(patch.pending->copyOfPixels(), static_cast<int>(patch.area.min.x),
                        static_cast<int>(patch.area.min.y));
    }
    return whole;
}

bool Texture::isPending() const {
    return std::ranges::any_of(patches, [](const Patch& patch) { return patch.pending != nullptr; });
}

void Texture::dropPixels() {
    if (!hasFile()) return;
    // Widened first, so the product cannot overflow an int. Pending patches stay and are laid on
    // again after the next decoding.
    if (size_t{4} * pixelWidth * pixelHeight >= PictureWorkers::largeBytes && (!bitmap.bytes.empty() || decoding)) {
        PictureWorkers::shared().letGo(std::pair(std::exchange(bitmap, {}), std::exchange(decoding, {})));
        return;
    }
    bitmap = {};
    decoding = {};
}

void Texture::decodeAhead() {
    if (!hasFile() || !bitmap.bytes.empty() || decoding) return;
    decoding = std::make_shared<Decoding>(file, origin, pixelWidth, pixelHeight);
    // A weak hold, so that a picture given up meanwhile is never decoded.
    PictureWorkers::shared().start(std::packaged_task<void()>([ahead = std::weak_ptr(decoding)] {
                                       // The lock keeps the decoding alive until it is done, even
                                       // if the texture drops it midway.
                                       if (const auto held = ahead.lock()) held->get();
                                   }),
                                   false);
}

void Texture::write(const Bitmap& source, int x, int y) {
    // Merges the file's pixels and pending pictures into the bitmap; only then may the file go, as
    // decoding it again would lose this write.
    pixels();
    forgetFile();
    bitmap.paste(source, x, y);
    addPatch({Vec2(x, y), Vec2(x + source.width, y + source.height)}, nullptr);
}

void Texture::write(const TexturePtr& source, int x, int y) {
    const Rect area{Vec2(x, y), Vec2(x + source->width(), y + source->height())};
    // What an earlier picture left outside the new one stays.
    const auto coversPending = [&](const Patch& older) { return older.pending && older.area.overlaps(area); };
    // `addPatch` is about to erase the overlapped patch, and its picture would go with it unless
    // merged first.
    if (std::ranges::any_of(patches, coversPending)) pixels();
    // A snapshot: later writes to the source do not show here, and a decoding under way is shared.
    addPatch(area, std::make_shared<const Texture>(*source));
}

void Texture::addPatch(const Rect& area, std::shared_ptr<const Texture> pending) {
    id = nextContentId();
    // A patch written over even in part no longer has the pixels that its id stands for.
    std::erase_if(patches, [&](const Patch& older) { return older.area.overlaps(area); });
    patches.push_back({area, nextContentId(), std::move(pending)});
}

const Texture::Patch* Texture::patchAt(const Rect& part) const {
    if (patches.empty()) return nullptr;
    // Rounding undoes the float error of the fractions: a third of 300 pixels may come out as
    // 99.99999 and must equal 100. Only an exact match counts, and the pointer holds until the
    // next write.
    const auto inPixels = [this](Vec2 fraction) {
        return Vec2(std::lround(fraction.x * static_cast<float>(pixelWidth)),
                    std::lround(fraction.y * static_cast<float>(pixelHeight)));
    };
    const auto found = std::ranges::find(patches, Rect{inPixels(part.min), inPixels(part.max)}, &Patch::area);
    return found == patches.end() ? nullptr : &*found;
}

Texture Texture::copyOf(const Patch& patch) const {
    // The result's own id is the pending picture's or a new one, not the patch's `contentId`.
    return patch.pending ? *patch.pending : *fromBitmap(pixelsOf(patch));
}

Bitmap Texture::pixelsOf(const Patch& patch) const {
    if (patch.pending) return patch.pending->copyOfPixels();
    Bitmap part(static_cast<int>(patch.area.width()), static_cast<int>(patch.area.height()));
    // Pasting at a negative place crops: for a patch at 100, 50 the copy starts at the bitmap's
    // column 100, row 50. The bitmap is there, since merging a patch forgets the file and so stops
    // the pixels from being dropped.
    part.paste(bitmap, -static_cast<int>(patch.area.min.x), -static_cast<int>(patch.area.min.y));
    return part;
}

SpritePtr Sprite::of(TexturePtr texture, std::string name) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(Sprite{.texture = std::move(texture), .name = std::move(name)});
}

SpritePtr Sprite::of(TexturePtr texture, int x, int y, int width, int height) {
    if (!texture) return nullptr;
    // Taken before the texture is moved from below. In a texture 256 wide, x = 64 and width 32
    // become 0.25 to 0.375.
    const Vec2 whole(texture->width(), texture->height());
    return std::make_shared<Sprite>(
        Sprite{std::move(texture), {Vec2(x, y) / whole, Vec2(x + width, y + height) / whole}, {}});
}

Vec2 Sprite::nativeSize() const {
    // Half of a texture 200 pixels wide, at density 2, is 50 units wide.
    return area.size() * Vec2(texture->width(), texture->height()) / texture->density();
}
