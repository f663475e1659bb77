/*
 * Brings pictures, screen templates and fonts into the Content. Every Sheet is made with the
 * shared definitions, so gatherDefinitions has to run before gatherPictures. An art file's root
 * element decides whether it holds one picture or a sheet of them.
 */
#include "pack/Content.h"
#include "pack/source/Bytes.h"
#include "pack/steps/Steps.h"

namespace Pack {

namespace {

void addSheet(Content& content, const XmlSource& source) {
    const Sheet sheet(source, content.sharedDefinitions);
    // Folder "ui" and name "coin" give the picture "ui/coin"; without a folder attribute it is
    // "coin" alone.
    const std::filesystem::path folder = source.root().attribute("folder").value();
    for (pugi::xml_node element : source.root().children("picture")) {
        content.attempt([&] {
            const std::string name = element.attribute("name").value();
            if (name.empty()) throw ContentError(source.origin(element), "a picture needs a name");
            content.addPicture(sheet.picture(folder / name, element));
        });
    }
}

}  // namespace

void gatherDefinitions(Content& content) {
    content.forEachFile("art/defs", ".svg",
                        [&](SourceFile file) { content.sharedDefinitions.add(XmlSource(std::move(file))); });
}

void gatherPictures(Content& content) {
    content.forEachFile("art", ".svg", [&](SourceFile file) {
        if (file.path.starts_with("art/defs/")) return;
        // "art/icons/coin.svg" becomes "icons/coin". The name has to be taken before the file is
        // moved into its XmlSource.
        const std::string name = std::filesystem::path(file.path).lexically_relative("art").replace_extension();
        const XmlSource source(std::move(file));
        // Files with another root, such as rooms, have steps of their own.
        const std::string_view kind = source.root().name();
        if (kind == "sheet") addSheet(content, source);
        if (kind == "svg") content.addPicture(Sheet(source, content.sharedDefinitions).picture(name, source.root()));
    });
}

void gatherTemplates(Content& content) {
    content.forEachFile("screens", ".xml", [&](SourceFile file) { content.addTemplate(std::move(file)); });
}

void gatherFonts(Content& content) {
    const std::filesystem::path installed = "/usr/share/fonts";
    // Fonts come from the system and not from the content, so they have no origin to give. One
    // that is not installed makes readFile throw.
    content.addResource("Fonts/Heavy.otf", readFile(installed / "opentype/mplus/Mplus1-ExtraBold.otf"), {});
    content.addResource("Fonts/Bold.otf", readFile(installed / "opentype/mplus/Mplus1-Bold.otf"), {});
    content.addResource("Fonts/Fallback.ttc", readFile(installed / "truetype/wqy/wqy-microhei.ttc"), {});
}

}  // namespace Pack
