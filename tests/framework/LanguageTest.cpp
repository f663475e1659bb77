/*
 * Checks which language the game starts in and how its texts are looked up, filled in and shown on
 * labels. Tests swap the source that language tables are read from, and the fixtures put the
 * default source back when they end, since it is shared by the whole process. A table is kept once
 * loaded, so ship clears the manager after changing the source.
 */
#include "config/ConfigLoader.h"
#include "config/Lang.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "framework/language/LanguageManager.h"
#include "platform/Host.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "support/StageTest.h"

using Language::LanguageManager;

namespace {

class LanguageTest : public StageTest {
protected:
    ~LanguageTest() override { ConfigLoader::setSource({}); }

    // The named assets replace those of the bundle and the rest are still read from it. The lambda
    // holds its own copy of the map, because the source is used long after this call.
    static void ship(std::map<std::string, std::string> assets) {
        ConfigLoader::setSource([assets](const std::string& bundle, const std::string& asset) {
            return assets.contains(asset) ? assets.at(asset) : ConfigLoader::readBundle(bundle, asset);
        });
        LanguageManager::Clear();
    }
    static Ref<Text> label(const std::string& attributes = "") {
        return place("<Text " + attributes + "/>")->get<Text>();
    }
};

TEST_F(LanguageTest, TheStoredChoiceComesBeforeTheDevicesLanguageAndThatBeforeTheDefault) {
    const struct {
        const char *stored, *device, *expected;
    } cases[] = {{"", "ChineseSimplified", "ChineseSimplified"},
                 {"", "French", "English"},
                 {"English", "ChineseSimplified", "English"},
                 {"Klingon", "ChineseSimplified", "English"}};
    for (const auto& [stored, device, expected] : cases) {
        Host::preferences().setString(LanguageManager::LanguageIdentify, stored);
        game.device.systemLanguage = device;
        // The language is chosen at the start of the game, so each case needs a new one.
        restart();
        EXPECT_EQ(LanguageManager::Instance().Language(), expected) << stored << " on " << device;
    }
    EXPECT_THAT(LanguageManager::Instance().GetLanguagesName(), testing::ElementsAre("English", "ChineseSimplified"));
}

TEST_F(LanguageTest, ASwitchChangesEveryBoundTextAtOnce) {
    // Four ways to bind a label to the same key: an @ in its text, the LanguageText class,
    // SetLKey, and SetLang, which ignores the spaces around the key.
    const Ref<Text> labels[] = {label("text='@Free'"), label("class='LanguageText' languageKey='Free'"), label(),
                                label()};
    LanguageExtend::SetLKey(labels[2], "Free");
    LanguageExtend::SetLang(labels[3], " Free ");
    for (const auto& text : labels) EXPECT_EQ(text->text(), "Free");

    int switches = 0;
    LanguageManager::Instance().AddEventHandler([&] { ++switches; });
    LanguageManager::Instance().setLanguage("ChineseSimplified");
    // Choosing the current language again does nothing, so the handler counts one switch.
    LanguageManager::Instance().setLanguage("ChineseSimplified");
    for (const auto& text : labels) EXPECT_EQ(text->text(), "免费");
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(Lang::L(), SystemLanguage::Chinese);
}

TEST_F(LanguageTest, EntriesAreUnescapedMergedAndFilled) {
    // The LanguageStory entry has StoryEnglish read along with English. Both define "lines": the
    // first value stays and the repeat is logged.
    ship({{"LanguageLoadExtend", R"([{"name": "LanguageStory"}])"},
          {"English", R"({"lines": {"value": "a|b，c\\nd"}, "big": {"value": "Level {0}", "fontSize": 40}})"},
          {"StoryEnglish", R"({"lines": {"value": "second"}, "tale": {"value": "Once"}})"}});
    // A bar and a written \n both become line breaks, and the wide comma becomes a comma and a
    // space.
    EXPECT_EQ(GWord::get("lines"), "a\nb, c\nd");
    EXPECT_EQ(GWord::get("tale"), "Once");
    // A key without an entry is returned as the text itself.
    EXPECT_EQ(GWord::Only_one_chest(), "lang1769");
    EXPECT_EQ(Log::count("Language name: StoryEnglish, repeat key: lines"), 1);

    const Ref<Text> text = label();
    // No key has this name, so the argument is used as the pattern and filled. The missing key in
    // the next line leaves the label as it is.
    LanguageExtend::SetLang(text, "{0} left", 3);
    LanguageExtend::SetLKey(text, "absent");
    EXPECT_EQ(text->text(), "3 left");
    LanguageExtend::SetLang(text, "big", 7);
    EXPECT_EQ(text->text(), "Level 7");
    EXPECT_EQ(text->fontSize(), 40);
}

TEST_F(LanguageTest, AMalformedTableLeavesTheKeysToBeShown) {
    expectFailure("");
    ship({{"English", "[1, 2"}});
    EXPECT_EQ(GWord::Quit_game(), "Quit_game");
}

// Built on the bare fixture because the test itself decides when the scene is made.
class LanguageAheadTest : public BareTest {
protected:
    ~LanguageAheadTest() override { ConfigLoader::setSource({}); }
};

// The texts of the language that the game is about to start in are parsed while its first screen is made; what changes
// before they are first needed wins.
TEST_F(LanguageAheadTest, TextsReadAheadGiveWayToWhatChangedMeanwhile) {
    buildEmptyScene();
    // The stored language changes after the scene was built, and the first lookup must already
    // follow it.
    Host::preferences().setString(LanguageManager::LanguageIdentify, "ChineseSimplified");
    EXPECT_EQ(LanguageManager::Instance().getLang("Free"), "免费");

    game.restart();
    buildEmptyScene();
    // Here the language stays and its table changes between the reading ahead and the first
    // lookup.
    ConfigLoader::setSource([](const std::string& bundle, const std::string& asset) {
        return asset == "ChineseSimplified" ? std::optional<std::string>(R"({"Free": {"value": "白送"}})")
                                            : ConfigLoader::readBundle(bundle, asset);
    });
    EXPECT_EQ(LanguageManager::Instance().getLang("Free"), "白送");
}

}  // namespace
