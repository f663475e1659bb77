/*
 * Gathers the names and texts of packed content from plain folders, a catalogue and zipped bundles
 * into one set of lookups. The constructor walks the stores once; addFile and addBundle sort what
 * they meet into tables, language keys, templates and file names. After that `has` and the public
 * maps answer from memory.
 */
#include "lab/check/PackedContent.h"

#include "assets/catalogue/AbLoadManager.h"
#include "platform/core/Codec.h"
#include "platform/storage/Files.h"
#include "platform/storage/ZipArchive.h"

namespace fs = std::filesystem;

namespace Check {

namespace {

// The files below a folder, by their paths from it.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    // A missing folder counts as an empty one, so a package without server/images still loads.
    if (!fs::is_directory(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) found.push_back(entry.path().lexically_relative(folder));
    }
    return found;
}

std::set<std::string> memberNames(const std::string& text) {
    const auto object = json::parse(text);
    std::set<std::string> names;
    for (size_t i = 0; i < json::memberCount(*object); ++i) names.insert(json::memberName(*object, i));
    return names;
}

}  // namespace

PackedContent::PackedContent(const fs::path& folder) {
    const fs::path bundles = folder / "bundles/publish";
    if (!fs::is_directory(bundles)) checked::fail("there is no packed content in " + folder.string());

    for (const char* store : {"resources", "server/images"}) addFolder(folder / store);
    addCatalogue(folder / "catalogue");
    for (const fs::path& file : filesIn(bundles)) addBundle(fs::path(file).replace_extension(), bundles / file);
}

bool PackedContent::has(const std::string& file) const {
    // The names of bundles are in lower case.
    return files.contains(file) || files.contains(strings::toLower(file));
}

void PackedContent::addFolder(const fs::path& folder) {
    for (const fs::path& file : filesIn(folder)) addFile(file, folder / file);
}

void PackedContent::addCatalogue(const fs::path& folder) {
    const auto catalogue = Files::read(folder / "catalog.json");
    // Without a readable catalog.json this loops over nothing. An address ending in .prefab is
    // filed as .xml, so that addFile keeps its text as a template.
    for (const auto& [address, file] : fromJsonText<OrderedMap<std::string, std::string>>(catalogue.value_or("{}"))) {
        const fs::path name = fs::path(address).lexically_relative(AbLoadManager::ABPathBase);
        addFile(strings::replaceAll(name.string(), ".prefab", ".xml"), folder / file);
    }
}

void PackedContent::addFile(const std::string& name, const fs::path& file) {
    files.insert(name);
    if (name.ends_with(".xml")) templates[name] = Files::read(file).value_or("");
}

void PackedContent::addBundle(const std::string& name, const fs::path& file) {
    const auto archive = ZipArchive::open(file);
    const ZipArchive& bundle = checked::require(archive, "the content of the bundle " + name);
    const std::string ownName = fs::path(name).filename();

    for (const std::string& entry : bundle.names()) {
        const std::string asset = fs::path(entry).stem();
        const std::string extension = fs::path(entry).extension();
        const auto text = [&] { return bundle.read(entry).value_or(""); };

        if (name.starts_with("json/")) {
            // An entry named like its bundle is the plain table and keeps its own case: Foo.json
            // in json/foo becomes "Foo". Other entries become variants: Bar.json there becomes
            // "foo/Bar".
            tables[strings::toLower(asset) == ownName ? asset : ownName + "/" + asset] = text();
        } else if (name.starts_with("jsonlanguage/")) {
            if (!asset.starts_with("Language")) textKeysByLanguage[asset] = memberNames(text());
        } else {
            // The file goes by the bundle's name and the entry's extension; the entry's own name
            // is not kept, so entries with the same extension share one name.
            files.insert(name + extension);
            if (extension == ".xml") templates[name + extension] = text();
        }
    }
}

}  // namespace Check
