#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/language/FontManager.h"
#include "framework/language/SystemLanguage.h"
#include "platform/core/Fields.h"
#include "platform/core/Signal.h"

class Node;
class Template;

namespace Language {

// An entry of the language list or of the extension list.
struct ConfigurationData {
    int FIELD(index);
    std::string FIELD(name);
    std::string FIELD(describe);  // as the settings show it
};

// An entry of a language table.
struct LanguageData {
    static constexpr int unset = -1;

    std::string FIELD(value);  // a text, or the name of a picture or template
    int FIELD(fontSize, unset);
    int FIELD(fontIndex, unset);
};

enum class LanguageDataType { Word, Picture, Prefab };

// The current language and its texts. Languages are named as in `SystemLanguage`.
class LanguageManager {
public:
    using EventFunc = Callback<>;

    // The preference under which the settings keep the player's choice.
    static constexpr const char* LanguageIdentify = "LanguageIdentify";

    // What the languages need from the layers above them. App installs these at start-up.
    struct Hooks {
        // Gives the text of an asset of a bundle, with the variant of the player's group first when asked to.
        std::function<std::optional<std::string>(std::string_view bundle, std::string_view asset, bool groupFirst)>
            readText = [](std::string_view, std::string_view, bool) { return std::optional<std::string>(); };
        std::function<void(const std::string& bundle)> unloadBundle = [](const std::string&) {};
        // Hears of each language that is switched to.
        std::function<void(SystemLanguage)> switched = [](SystemLanguage) {};
    };
    static Hooks& hooks();

    static LanguageManager& Instance();
    // Starts parsing the texts of the language that the game is about to start in on a picture thread, so that the
    // first text shown finds them parsed, or nearly. Once the bundles can be read; nothing once the texts are in.
    static void readAhead();
    // Replaces the instance by one that reads everything anew and has no listeners.
    static void Clear();

    const std::string& Language() const { return _curLanguage; }
    // Switches, to English for a language that is not listed. It does not store the choice.
    void setLanguage(const std::string& name);
    // Reads the tables of the current language again.
    void ReloadConfig();
    void AddEventHandler(EventFunc callback) { _handler.add(std::move(callback)); }
    void RemoveEventHandler(const EventFunc& callback) { _handler.remove(callback); }

    // The key itself when the language lacks it.
    std::string getLang(std::string_view key) const;
    // Null when the language lacks it.
    const LanguageData* GetLanguageDataByKey(std::string_view key) const;
    std::vector<std::string> GetLanguageDataKeys() const { return languagesData.keys(); }
    std::shared_ptr<const Template> GetPrefab(std::string_view key) const;

    const OrderedMap<std::string, ConfigurationData>& Cfgs() const { return cfgs; }
    std::vector<std::string> GetLanguagesName() const { return cfgs.keys(); }
    std::vector<std::string> GetLanguagesDescribe() const;
    // "en" when no language has that index.
    std::string GetLanguageName(int index) const;
    bool IsEnglish() const { return _curLanguage == "en"; }

    static std::string getBundle(std::string_view asset);
    // The names from the root down, joined by points.
    static std::string GetTransPath(const Ref<Node>& transform);

    FontManager font;

private:
    using Table = OrderedMap<std::string, LanguageData>;
    // The language list as written, by member.
    using ConfigurationList = OrderedMap<std::string, ConfigurationData>;

    void load();
    static OrderedMap<std::string, ConfigurationData> byName(const ConfigurationList& list);
    static std::string startLanguage(const OrderedMap<std::string, ConfigurationData>& languages,
                                     const ConfigurationData* fallback);
    static Table readTable(const std::string& asset);

    std::string _curLanguage;
    Signal<> _handler;
    OrderedMap<std::string, ConfigurationData> cfgs;
    std::vector<ConfigurationData> loadExtends;
    Table languagesData;
};

}  // namespace Language
