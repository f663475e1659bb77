/*
 * Parses the command line, then either packs the content folder or draws a contact sheet. Either
 * job runs inside content.attempt, and the errors gathered in content are printed afterwards. The
 * exit code is 0 without errors, 1 with them and 2 for a bad command line.
 */
#include <cstdlib>
#include <optional>
#include <span>

#include "pack/Content.h"
#include "pack/art/ContactSheet.h"
#include "pack/output/PackedFolder.h"
#include "pack/output/Shipping.h"
#include "pack/steps/Steps.h"

namespace {

namespace fs = std::filesystem;
using namespace Pack;

constexpr const char* Usage = R"(Turns the content folder into what the game loads.

usage: kestrova-pack [--content DIR] [--out DIR] [--contact OUT.png PREFIX...]

  --content DIR   the sources (default: content)
  --out DIR       the packed folder (default: the one of this build)
  --contact       pack nothing; draw the pictures whose names start with a PREFIX on one sheet

KESTROVA_PACK_CACHE names the folder of drawn pictures (default: pack-cache in this build).
)";

// Goes by the running executable and not the working directory: for /build/bin/tool it gives
// /build.
fs::path buildFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

struct Options {
    fs::path content = "content";
    fs::path out = buildFolder() / "share/kestrova";
    fs::path contactSheet;
    std::vector<std::string> prefixes;
};

std::optional<Options> parseOptions(std::span<char*> arguments) {
    Options options;
    const std::map<std::string_view, fs::path*> paths{
        {"--content", &options.content}, {"--out", &options.out}, {"--contact", &options.contactSheet}};
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // An option that comes last without its value fails this test and, starting with a dash,
        // the next one too, so usage is shown. Prefixes count only after --contact has been given
        // its file.
        if (paths.contains(argument) && index + 1 < arguments.size()) {
            *paths.at(argument) = arguments[++index];
        } else if (!options.contactSheet.empty() && !argument.starts_with('-')) {
            options.prefixes.emplace_back(argument);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

void drawContactSheet(Content& content, const Options& options) {
    gatherContent(content);
    std::vector<LabelledPng> pictures;
    for (auto& [name, png] : drawPictures(content, options.prefixes)) pictures.push_back({name, std::move(png)});
    // Also reached when --contact came without prefixes, since no name then matches.
    if (pictures.empty()) throw std::runtime_error("no picture has such a name");
    writeContactSheet(options.contactSheet, std::move(pictures));
}

void pack(Content& content, const Options& options) {
    // The constructor stamps the sources before they are read, so one edited during the pack no
    // longer matches the stamp, and the next run packs again.
    const PackedFolder packed(options.out, options.content);
    if (packed.isCurrent()) return;
    gatherContent(content);
    packed.replaceWith(ship(content));
    // With errors, whatever could be made is still written, but without a stamp the next run does
    // not skip the work.
    if (content.errors.empty()) packed.markCurrent();
}

}  // namespace

int main(int count, char** arguments) {
    const std::optional<Options> options = parseOptions({arguments + 1, arguments + count});
    if (!options) {
        fmt::print(stderr, "{}", Usage);
        return 2;
    }
    const char* cacheFolder = std::getenv("KESTROVA_PACK_CACHE");
    Content content(options->content, Cache(cacheFolder ? cacheFolder : buildFolder() / "pack-cache"));
    content.attempt([&] { (options->contactSheet.empty() ? pack : drawContactSheet)(content, *options); });
    for (const std::string& error : content.errors) fmt::print(stderr, "{}\n", error);
    return content.errors.empty() ? 0 : 1;
}

#ifdef __SANITIZE_ADDRESS__
// The font lookup that librsvg starts keeps its configuration until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}
#endif
