// Every template can be read, and the texts that it names exist.

#include <regex>

#include "lab/check/Inspection.h"
#include "platform/scene/Template.h"
#include "shell/ui/BaseLayer.h"

namespace Check {

namespace {

// The packer notes in each template the file that it was written in.
std::string sourceFileOf(const std::string& name, const std::string& xml) {
    static const std::regex source(R"re( source="([^"]*)")re");
    std::smatch match;
    return std::regex_search(xml, match, source) ? match.str(1) : name;
}

void checkTextKeys(Inspection& inspection, const std::string& file, const std::string& xml) {
    static const std::regex textKey(R"re(="@([^"{]+)")re");
    const std::set<std::string>& known = inspection.content.textKeysByLanguage.at("English");
    for (std::sregex_iterator use(xml.begin(), xml.end(), textKey), end; use != end; ++use) {
        if (known.contains(use->str(1))) continue;
        const auto line = 1 + std::count(xml.begin(), xml.begin() + use->position(), '\n');
        inspection.report(fmt::format("{}:{}", file, line), "there is no text " + use->str(1));
    }
}

// The dialogs that a layer readies first are dialogs of the game.
void checkDialogsAtHand(Inspection& inspection, const std::string& file, const Template& screen) {
    const auto& templates = inspection.content.templates;
    for (const Ref<BaseLayer>& layer : screen.prototype().getAllInChildren<BaseLayer>(true)) {
        for (const std::string& dialog : layer->dialogsAtHand) {
            if (!templates.contains(fmt::format("prefabs/{}.xml", strings::toLower(dialog))) &&
                !templates.contains(fmt::format("Prefabs/{}.xml", dialog)))
                inspection.report(file, fmt::format("there is no dialog {}", dialog));
        }
    }
}

}  // namespace

void checkTemplates(Inspection& inspection) {
    for (const auto& [name, xml] : inspection.content.templates) {
        checkTextKeys(inspection, sourceFileOf(name, xml), xml);
        // The kit's pieces are read where they are used.
        if (name.starts_with("Kit/")) continue;
        try {
            checkDialogsAtHand(inspection, name, *Template::parse(xml));
        } catch (const std::exception& problem) {
            inspection.report(name, problem.what());
        }
    }
}

}  // namespace Check
