#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "pack/Cache.h"
#include "pack/art/Picture.h"
#include "pack/art/Sheet.h"
#include "pack/source/SourceFile.h"

namespace Pack {

// The content of the game while it is gathered: steps read sources through it and add what they make to it.
class Content {
public:
    struct Text {
        std::string value;
        Origin origin;
    };
    using TextTable = std::map<std::string, Text>;
    // A user group, empty for everybody, and a table's name.
    using TableKey = std::pair<std::string, std::string>;

    Content(std::filesystem::path folder, Cache cache);

    SourceFile read(const std::string& path) const;
    // Visits the files with that ending anywhere under a folder, in name order. A mistake spoils only its own file.
    void forEachFile(const std::string& under, std::string_view ending, const std::function<void(SourceFile)>& visit);
    // Runs the work, and notes the mistake that ends it. Any thread may call it.
    void attempt(const std::function<void()>& work);

    // Its name decides where it goes: see stores.txt.
    void addPicture(Picture picture);
    // Its root element decides where it goes. Errors in the game name the source's path.
    void addTemplate(SourceFile source);
    // Rows, by id or as a list, for a table that is new or that has other rows already.
    void addRows(const std::string& table, Json rows, const Origin& origin, const std::string& group = "");
    void addText(const std::string& language, const std::string& key, std::string text, const Origin& origin);
    // A packaged resource; the path has an extension, as in "Audio/tap.wav".
    void addResource(const std::string& path, std::string bytes, const Origin& origin);

    const Cache cache;
    Definitions sharedDefinitions;

    std::map<std::string, Picture> pictures;
    std::vector<std::unique_ptr<XmlSource>> templates;
    std::map<TableKey, std::shared_ptr<Json>> tables;
    std::map<std::string, TextTable> textsByLanguage;
    std::map<std::string, std::string> resources;
    std::set<std::string> errors;

private:
    std::filesystem::path folder;
    std::mutex errorsMutex;
};

}  // namespace Pack
