#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Template.h"

// The packaged resources, by their path without its extension. Whatever is absent comes back empty.
class Resources {
public:
    // The "resources" folder of the packed content.
    static void setFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

    // The extension is given with its point: ".wav".
    static std::optional<std::string> bytes(std::string_view path, std::string_view extension);
    // A .json or .txt file.
    static std::optional<std::string> text(std::string_view path);
    // Shared for as long as somebody holds it. The path may also be an emoji that some template uses.
    static SpritePtr sprite(std::string_view path);
    // While it is on, a large picture starts decoding as soon as it is loaded. The start-up turns it on, as all that it
    // loads is shown at once; turning it off forgets the pixels of those not drawn yet. Off at the start of each run.
    static void setDecodingAhead(bool on);
    // Parsed once a run. A faulty template throws.
    static TemplatePtr screen(std::string_view path);
    // The paths of the resources in a folder, sorted.
    static std::vector<std::string> list(std::string_view folder);
};
