/*
 * Finds packaged files below one root folder and turns them into sprites, templates or plain
 * bytes. Sprites and screens are looked up in a cache that belongs to the run and are loaded
 * through bytes when they are not there. The codec at the end lets JSON refer to a sprite by name.
 * The folder has to be set before anything is loaded, as each path is built on it.
 */
#include "platform/scene/Resources.h"

#include <algorithm>

#include "platform/core/PerRun.h"
#include "platform/storage/Files.h"

namespace {

// Smaller pictures are kept for the run, as skins and icons come and go all the time.
constexpr int mostPixelsKept = 512 * 512;

struct Cache {
    // Weak, so a large picture goes with its last user; the small ones stay because the list below
    // also owns them.
    std::unordered_map<std::string, std::weak_ptr<const Sprite>> sprites;
    std::vector<SpritePtr> kept;
    std::unordered_map<std::string, TemplatePtr> screens;
    bool isDecodingAhead = false;
    std::vector<std::weak_ptr<const Sprite>> decodedAhead;
};
PerRun<Cache> cache;
std::filesystem::path root;

std::string picturePath(std::string_view name) {
    constexpr char32_t colorSelector = 0xFE0F;
    const std::u32string codes = strings::decodeUtf8(name);
    // A slash or pure ASCII means an ordinary path. Anything else is spelled by its code points.
    if (strings::contains(name, "/") || std::ranges::all_of(codes, [](char32_t code) { return code < 0x80; }))
        return std::string(name);
    std::vector<std::string> parts;
    for (const char32_t code : codes) {
        // The selector only asks for the coloured form and is left out of file names: U+2764
        // U+FE0F becomes "Emoji/2764".
        if (code != colorSelector) parts.push_back(fmt::format("{:x}", static_cast<uint32_t>(code)));
    }
    return "Emoji/" + strings::join(parts, "-");
}

}  // namespace

void Resources::setFolder(std::filesystem::path folder) {
    root = std::move(folder);
}

const std::filesystem::path& Resources::folder() {
    return root;
}

std::optional<std::string> Resources::bytes(std::string_view path, std::string_view extension) {
    // A refused path looks the same to the caller as a missing file.
    if (!Files::isSafeRelative(path)) return std::nullopt;
    return Files::read(root / fmt::format("{}{}", path, extension));
}

std::optional<std::string> Resources::text(std::string_view path) {
    auto found = bytes(path, ".json");
    return found ? found : bytes(path, ".txt");
}

SpritePtr Resources::sprite(std::string_view path) {
    // References into an unordered_map survive rehashing, so this one can still be filled in after
    // the loading below.
    std::weak_ptr<const Sprite>& known = cache->sprites[std::string(path)];
    if (SpritePtr sprite = known.lock()) return sprite;
    const std::string name = picturePath(path) + ".png";
    auto file = bytes(name, "");
    // Its bytes are read again from the file whenever it is decoded.
    const SpritePtr sprite =
        file ? Sprite::of(Texture::fromPackedPng(std::move(*file), root / name), std::string(path)) : nullptr;
    // Exactly 512 by 512 still counts as small; 1024 by 512 does not.
    const bool isSmall = sprite && sprite->texture->width() * sprite->texture->height() <= mostPixelsKept;
    // Only the large ones take long to decode. A small one would also keep its pixels for the run if never drawn.
    if (sprite && !isSmall && cache->isDecodingAhead) {
        sprite->texture->decodeAhead();
        cache->decodedAhead.push_back(sprite);
    }
    if (isSmall) cache->kept.push_back(sprite);
    // For a missing file this stores an empty pointer, so the next request looks on disk again.
    known = sprite;
    return sprite;
}

void Resources::setDecodingAhead(bool on) {
    cache->isDecodingAhead = on;
    if (on) return;
    // What has not been drawn by now may never be, and need not hold its pixels meanwhile.
    for (const auto& ahead : std::exchange(cache->decodedAhead, {})) {
        // The list holds weak pointers, so sprites released in the meantime are simply passed
        // over.
        if (const SpritePtr sprite = ahead.lock()) sprite->texture->dropPixels();
    }
}

TemplatePtr Resources::screen(std::string_view path) {
    TemplatePtr& known = cache->screens[std::string(path)];
    if (known) return known;
    const auto xml = bytes(path, ".xml");
    // Only a parsed template is remembered. After a missing file or a throw the entry stays null
    // and the next call tries again.
    return known = xml ? Template::parse(*xml) : nullptr;
}

std::vector<std::string> Resources::list(std::string_view folder) {
    std::vector<std::string> paths;
    std::error_code absent;
    // With an error code an absent folder yields an empty range instead of an exception.
    // Subfolders are not entered, and files that differ only in extension give the same path
    // twice.
    for (const auto& entry : std::filesystem::directory_iterator(root / folder, absent)) {
        if (entry.is_regular_file()) paths.push_back(fmt::format("{}/{}", folder, entry.path().stem().string()));
    }
    std::ranges::sort(paths);
    return paths;
}

void Codec<SpritePtr>::read(const Json& source, SpritePtr& value) {
    const std::string name = json::asString(source);
    // An empty name is a valid way to say no picture, and is what write produces for null; only a
    // name without a file fails.
    value = name.empty() ? nullptr : Resources::sprite(name);
    if (!value && !name.empty()) checked::fail(fmt::format("there is no picture \"{}\"", name));
}

void Codec<SpritePtr>::write(Json& target, const SpritePtr& value) {
    json::setString(target, value ? value->name : "");
}
