/*
 * Loads the language list, picks the language to start in and keeps its texts in one table for
 * lookup by key. Instance creates and loads the manager on first use; readAhead can run before
 * that to parse the start table on another thread, and readTable then takes the result. A switch
 * goes through setLanguage, which reloads the table before texts and listeners are refreshed.
 * Files are reached through the installed hooks, and a missing one counts as empty.
 */
#include "framework/language/LanguageManager.h"

#include "framework/language/SystemLanguage.h"
#include "platform/Host.h"
#include "platform/core/Codec.h"
#include "platform/core/PerRun.h"
#include "platform/device/Device.h"
#include "platform/render/ParsedAhead.h"
#include "platform/scene/Resources.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"

namespace Language {
namespace {

constexpr const char* english = "English";

PerRun<std::unique_ptr<LanguageManager>> instance;
PerRun<LanguageManager::Hooks> installed;

std::string unescaped(std::string value) {
    // These sequences are still spelled out once the JSON is parsed. A value of a, a backslash, n,
    // then b|c becomes three lines: a, b and c.
    constexpr std::pair<std::string_view, std::string_view> escapes[] = {
        {"\\u3000", "\u3000"}, {"\\n", "\n"}, {"，", ", "}, {"|", "\n"}};
    for (const auto& [from, to] : escapes) value = strings::replaceAll(value, from, to);
    return value;
}

using Table = OrderedMap<std::string, LanguageData>;

// The text of a file; nothing when it is missing or cannot be read.
std::optional<std::string> textOf(std::string_view asset, bool groupFirst = false) {
    std::optional<std::string> text;
    guarded([&] { text = installed->readText(LanguageManager::getBundle(asset), asset, groupFirst); });
    return text;
}

// A file that is missing or malformed counts as empty.
template <class T>
T readOrEmpty(std::string_view asset, bool groupFirst = false) {
    T content;
    if (const auto text = textOf(asset, groupFirst))
        guarded([&] { content = fromJsonText<std::optional<T>>(*text).value_or(T()); });
    return content;
}

// A table of texts as they are shown. Malformed, it throws.
Table parseTable(const std::string& text) {
    Table table = fromJsonText<std::optional<Table>>(text).value_or(Table());
    for (auto& [key, entry] : table) entry.value = unescaped(std::move(entry.value));
    return table;
}

// The table of the language that the game is about to start in.
PerRun<ParsedAhead<Table>> tableAhead;

}  // namespace

LanguageManager::Hooks& LanguageManager::hooks() {
    return *installed;
}

LanguageManager& LanguageManager::Instance() {
    // The pointer is stored before load runs, because load leads to code that can ask for Instance
    // again and must find this manager instead of creating another.
    if (!*instance) {
        *instance = std::make_unique<LanguageManager>();
        (*instance)->load();
    }
    return **instance;
}

// References to the old manager, and entry pointers obtained from it, are invalid after this.
void LanguageManager::Clear() {
    instance->reset();
    Instance();
}

void LanguageManager::load() {
    const ConfigurationList list = readOrEmpty<ConfigurationList>("LanguageConfig", true);
    cfgs = byName(list);
    loadExtends = readOrEmpty<std::vector<ConfigurationData>>("LanguageLoadExtend");

    // Asks for the instance on each call instead of capturing this, so the translator still works
    // after Clear has replaced the manager.
    Text::setTranslator([](const std::string& key) { return Instance().getLang(key); });
    // Comes last, since setLanguage checks the name against cfgs and reads the tables that
    // loadExtends names.
    setLanguage(startLanguage(cfgs, list.find("Default")));
}

void LanguageManager::readAhead() {
    if (*instance || tableAhead->isStarted()) return;
    const ConfigurationList list = readOrEmpty<ConfigurationList>("LanguageConfig", true);
    const auto names = byName(list);
    std::string asset = startLanguage(names, list.find("Default"));
    // The same fallback as in setLanguage, so that the asset parsed ahead is the one that
    // readTable will ask for.
    if (!names.contains(asset)) asset = english;
    installed->unloadBundle(getBundle(asset));
    if (std::optional<std::string> text = textOf(asset)) tableAhead->start(asset, std::move(*text), parseTable);
}

OrderedMap<std::string, ConfigurationData> LanguageManager::byName(const ConfigurationList& list) {
    OrderedMap<std::string, ConfigurationData> named;
    // The file's member names serve only to find Default; every other lookup goes by the
    // language's own name.
    for (const auto& [member, language] : list) named.set(language.name, language);
    return named;
}

std::string LanguageManager::startLanguage(const OrderedMap<std::string, ConfigurationData>& languages,
                                           const ConfigurationData* fallback) {
    // The stored choice wins, then the device's language if it is listed, then the Default entry,
    // then English. A stored name is returned unchecked, as the callers replace an unlisted one by
    // English.
    const std::string stored = Host::preferences().getString(LanguageIdentify);
    if (!stored.empty()) return stored;
    if (languages.contains(Host::device().systemLanguage)) return Host::device().systemLanguage;
    if (fallback) return fallback->name;
    Log::info("语言种类配置文件中，没有Default标识!");
    return english;
}

void LanguageManager::setLanguage(const std::string& name) {
    // The current name is empty until the first switch, so that one always loads.
    if (!_curLanguage.empty() && _curLanguage == name) return;
    if (!cfgs.contains(name)) Log::error("不支持该语言 {}", name);
    _curLanguage = cfgs.contains(name) ? name : english;

    // The order matters: the hook hears of the language before its files are read, and texts and
    // listeners are refreshed only when the new table is in place.
    installed->switched(parseEnum<SystemLanguage>(_curLanguage).value_or(SystemLanguage::Unknown));
    ReloadConfig();
    Text::retranslateAll();
    _handler();
}

void LanguageManager::ReloadConfig() {
    languagesData = readTable(_curLanguage);
    for (const ConfigurationData& extension : loadExtends) {
        // An extension named ShopLanguage gives the asset ShopEnglish when the language is
        // English.
        const std::string asset = strings::replaceAll(extension.name, "Language", "") + _curLanguage;
        Log::info("Language loadExtends: {}", asset);
        for (auto& [key, entry] : readTable(asset)) {
            // The main table is read first and a repeated key is refused, so its entry wins over
            // an extension's, and an earlier extension's over a later one's.
            if (!languagesData.tryAdd(key, std::move(entry)))
                Log::error("Language name: {}, repeat key: {}", asset, key);
        }
    }
}

LanguageManager::Table LanguageManager::readTable(const std::string& asset) {
    installed->unloadBundle(getBundle(asset));
    const std::optional<std::string> text = textOf(asset);
    // The text is read even if a table was parsed ahead, because take needs it besides the asset
    // name. Whatever take does not supply is parsed below.
    if (std::optional<Table> ahead = text ? tableAhead->take(asset, *text) : std::nullopt) return std::move(*ahead);
    Table table;
    if (text) guarded([&] { table = parseTable(*text); });
    return table;
}

std::string LanguageManager::getLang(std::string_view key) const {
    const LanguageData* entry = GetLanguageDataByKey(key);
    return entry ? entry->value : std::string(key);
}

const LanguageData* LanguageManager::GetLanguageDataByKey(std::string_view key) const {
    // The pointer leads into the current table, so it must not be kept across a reload.
    return languagesData.find(std::string(key));
}

TemplatePtr LanguageManager::GetPrefab(std::string_view key) const {
    const LanguageData* entry = GetLanguageDataByKey(key);
    // A missing key gives null without a log entry, while a key whose template is missing is
    // logged below.
    if (!entry) return nullptr;
    TemplatePtr prefab = Resources::screen("Language/Prefab/" + entry->value);
    if (!prefab) Log::error("没有找到预制体 {}", entry->value);
    return prefab;
}

std::vector<std::string> LanguageManager::GetLanguagesDescribe() const {
    std::vector<std::string> descriptions;
    // Runs in the order of cfgs, so positions match those of GetLanguagesName.
    for (const auto& [name, language] : cfgs) descriptions.push_back(language.describe);
    return descriptions;
}

std::string LanguageManager::GetLanguageName(int index) const {
    for (const auto& [name, language] : cfgs) {
        // Compares the index written in the list, not the position in cfgs; the first match wins.
        if (language.index == index) return name;
    }
    return "en";
}

std::string LanguageManager::getBundle(std::string_view asset) {
    return fmt::format("JsonLanguage/{}", asset);
}

std::string LanguageManager::GetTransPath(const Ref<Node>& transform) {
    // Slashes are replaced first, so the prefix is matched with its point: Canvas
    // (Environment)/Top/Title gives Top.Title.
    return strings::replaceAll(strings::replaceAll(transform->path(), "/", "."), "Canvas (Environment).", "");
}

}  // namespace Language
