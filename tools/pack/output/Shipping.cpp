/*
 * Draws the pictures and hands everything gathered in Content to the stores of a Package. Drawing
 * is spread over threads, while packaging stays on the calling thread, as Package has no locks.
 * Pictures and templates each get a content.attempt of their own, and tables and languages one
 * each. Words found in the templates decide which emoji are shipped and which pictures need a
 * second copy among the resources.
 */
#include "pack/output/Shipping.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "pack/Content.h"
#include "pack/art/EmojiFont.h"
#include "pack/art/Rasteriser.h"
#include "pack/output/Stores.h"
#include "pack/source/Bytes.h"

namespace Pack {

namespace {

// Threads draw indices from one counter, so each index is worked on once and a slow item does not
// hold up the rest. An exception that left work would end the process, so callers must catch
// inside it.
void forEachOnAllCores(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    // hardware_concurrency may give 0, hence at least one worker. Declared after next, the vector
    // is destroyed first, and its jthreads join then: the function returns only when all the work
    // is done, and the captured references stay valid until then.
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            for (size_t index = next++; index < count; index = next++) work(index);
        });
    }
}

// Kit pieces pass pictures on under any attribute name, so every word of every attribute may name one.
std::set<std::string> wordsInTemplates(const Content& content) {
    std::set<std::string> words;
    for (const auto& source : content.templates) {
        for (pugi::xml_node element : descendants(source->root().parent())) {
            for (pugi::xml_attribute attribute : element.attributes()) {
                std::istringstream value(attribute.value());
                for (std::string word; value >> word;) words.insert(word);
            }
        }
    }
    return words;
}

void shipEmoji(const std::set<std::string>& words, Package& package) {
    // Keyed by resource name, so two words that lead to the same name are added once; Package
    // would refuse the second.
    Files emoji;
    for (const std::string& word : words) {
        // The font also draws plain digits.
        if (std::ranges::all_of(word, isascii)) continue;
        // A word for which the font gives no image is passed over, as most non-ASCII text in
        // templates is not meant as a picture.
        if (std::string png = EmojiFont::png(word); !png.empty()) emoji[EmojiFont::resourceName(word)] = std::move(png);
    }
    for (auto& [name, png] : emoji) package.addResource(name + ".png", std::move(png), {});
}

void shipPicture(const Picture& picture, const std::string& png, Store store, Package& package) {
    const std::string file = picture.name + ".png";
    // A bundle holds one picture under its bare name in lower case: "ui/Shop/Coin" becomes the
    // asset "coin.png" in the bundle "ui/shop/coin". A Download picture goes both to the
    // resources, under Textures_server, and to the server.
    switch (store) {
        case Store::Resource: return package.addResource(file, png, picture.origin);
        case Store::Bundle:
            return package.addToBundle(picture.name, lowerCase(file.substr(file.rfind('/') + 1)), png, picture.origin);
        case Store::Catalogue: return package.addToCatalogue(file, png, picture.origin);
        case Store::Download: package.addResource("Textures_server/" + file, png, picture.origin); [[fallthrough]];
        case Store::ServerOnly: return package.addToServer(file, png, picture.origin);
    }
}

void shipPictures(Content& content, Package& package) {
    const Stores stores(content.read("stores.txt"));
    const std::set<std::string> templateWords = wordsInTemplates(content);
    shipEmoji(templateWords, package);
    // The empty prefix matches every name, so all pictures are drawn.
    for (const auto& [name, png] : drawPictures(content, {""})) {
        content.attempt([&] {
            const Picture& picture = content.pictures.at(name);
            const Store store = stores.of(name);
            shipPicture(picture, png, store, package);
            // Templates find their pictures among the resources alone.
            if (store != Store::Resource && templateWords.contains(name)) {
                // Not done for pictures already stored as resources, since adding the same path
                // twice throws.
                shipPicture(picture, png, Store::Resource, package);
            }
        });
    }
}

void shipTemplate(const XmlSource& source, Package& package) {
    const pugi::xml_node root = source.root();
    const Origin origin = source.origin(root);
    std::string text = source.file.text;
    // offset_debug points at the root's name within the parsed text, so the attribute lands right
    // after it: <Panel class="A"> becomes <Panel source="ui/a.xml" class="A">. The rest of the
    // text stays as written, which saving the parsed tree would not ensure.
    text.insert(root.offset_debug() + std::string_view(root.name()).size(),
                fmt::format(" source=\"{}\"", source.file.path));

    const std::string resource = root.attribute("resource").value();
    const std::string address = root.attribute("address").value();
    // The class stands in only when the name attribute is absent.
    const std::string name = lowerCase(root.attribute("name").as_string(root.attribute("class").value()));
    // The first case that fits wins: a Kit ignores its other attributes, and a resource or address
    // keeps the name from being used. A template with both resource and address is shipped to
    // both.
    if (root.name() == std::string_view("Kit")) {
        package.addResource("Kit/" + source.file.stem() + ".xml", text, origin);
    } else if (!resource.empty() || !address.empty()) {
        if (!resource.empty()) package.addResource(resource + ".xml", text, origin);
        if (!address.empty()) package.addToCatalogue(address + ".xml", text, origin);
    } else if (!name.empty()) {
        package.addToBundle("prefabs/" + name, name + ".xml", text, origin);
    } else {
        throw ContentError(origin, "a template needs a class, name, resource or address");
    }
}

void shipTables(const Content& content, Package& package) {
    for (const auto& [key, rows] : content.tables) {
        // Tables of one group share a bundle; a table without a group gets a bundle of its own
        // name.
        const auto& [group, table] = key;
        package.addToBundle("json/" + (group.empty() ? table : group), table + ".json", rows->dump(), {"tables"});
    }
}

void shipLanguages(const Content& content, Package& package) {
    const auto add = [&](const std::string& asset, const std::string& text) {
        package.addToBundle("jsonlanguage/" + asset, asset + ".json", text, {"text"});
    };
    const Json languages = content.read("text/LanguageConfig.json").json();
    add("LanguageConfig", languages.dump());
    add("LanguageLoadExtend", content.read("text/LanguageLoadExtend.json").json().dump());

    // A copy from which each shipped language is erased, so that what is left over has texts but
    // no listing.
    std::map<std::string, Content::TextTable> unshipped = content.textsByLanguage;
    std::set<std::string> listed;
    // As a set, it lets a language listed twice be added once.
    for (const Json& language : languages) listed.insert(language.at("name").get<std::string>());
    for (const std::string& language : listed) {
        std::vector<std::string> entries;
        // A listed language without texts gets an empty table here and is shipped as {}.
        for (const auto& [key, text] : unshipped[language]) {
            // dump quotes and escapes both parts: key ok with text Yes gives "ok":{"value":"Yes"}.
            entries.push_back(fmt::format(R"({}:{{"value":{}}})", Json(key).dump(), Json(text.value).dump()));
        }
        add(language, fmt::format("{{{}}}", fmt::join(entries, ",")));
        unshipped.erase(language);
    }
    for (const auto& [language, texts] : unshipped) {
        throw ContentError(texts.begin()->second.origin, language + " is not listed in LanguageConfig.json");
    }
}

}  // namespace

Files drawPictures(Content& content, const std::vector<std::string>& prefixes) {
    std::vector<const Picture*> wanted;
    for (const auto& [name, picture] : content.pictures) {
        if (std::ranges::any_of(prefixes, [&](auto& prefix) { return name.starts_with(prefix); })) {
            wanted.push_back(&picture);
        }
    }
    // Sized before the threads start, so each writes only to its own slot and needs no lock.
    std::vector<std::string> pngs(wanted.size());
    forEachOnAllCores(wanted.size(), [&](size_t index) {
        const Picture& picture = *wanted[index];
        // Both attempt and cache.get are called from several threads at once here.
        content.attempt(
            [&] { pngs[index] = content.cache.get(recipeOf(picture), [&] { return rasterise(picture); }); });
    });

    Files drawn;
    for (size_t index = 0; index < wanted.size(); ++index) {
        // A picture whose drawing failed leaves its slot empty and is left out of the result.
        if (!pngs[index].empty()) drawn[wanted[index]->name] = std::move(pngs[index]);
    }
    return drawn;
}

Files ship(Content& content) {
    Package package;
    // Moves the bytes out of content, so ship can be run only once on it. This line and the
    // reading of version.txt stand outside any attempt here: an error in them leaves ship before
    // the output folder is touched.
    for (auto& [path, bytes] : content.resources) package.addResource(path, std::move(bytes), {});
    content.attempt([&] { shipPictures(content, package); });
    for (const auto& source : content.templates) content.attempt([&] { shipTemplate(*source, package); });
    content.attempt([&] { shipTables(content, package); });
    content.attempt([&] { shipLanguages(content, package); });
    return std::move(package).finish(content.read("version.txt").json().get<int>());
}

}  // namespace Pack
