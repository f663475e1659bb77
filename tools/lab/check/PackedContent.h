#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Check {

// What the packer made, by the names under which the game asks for it.
class PackedContent {
public:
    // Throws for a folder that holds no packed content.
    explicit PackedContent(const std::filesystem::path& folder);

    // The JSON text of each table. A user group's variant is named "group/table".
    std::map<std::string, std::string> tables;
    std::map<std::string, std::set<std::string>> textKeysByLanguage;
    // The XML of each template, by its resource path, its address or its bundle.
    std::map<std::string, std::string> templates;

    // Whether there is such a file, such as "Roles/role1.png", in the package, a bundle or on the content server.
    bool has(const std::string& file) const;

private:
    void addFolder(const std::filesystem::path& folder);
    void addCatalogue(const std::filesystem::path& folder);
    void addFile(const std::string& name, const std::filesystem::path& file);
    void addBundle(const std::string& name, const std::filesystem::path& file);

    std::set<std::string> files;
};

}  // namespace Check
