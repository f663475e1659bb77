/*
 * Plays the home screen as a person would, by taps, typing and the back key, and checks what is
 * then on screen, stored or handed to the device. A test begins on the board, where the settings
 * button is not to be seen, and reaches home and its dialogs from there. Some tests also change
 * tables, saved data or the device beforehand, or emit an event themselves, to bring about a state
 * that taps alone would not.
 */
#include "config/DataCfg.h"
#include "config/labels/UserLabelManager.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Story.h"
#include "data/player/Track.h"
#include "framework/events/EEvent.h"
#include "home/LayerHome.h"
#include "platform/Host.h"
#include "platform/storage/Preferences.h"
#include "shell/dialogs/PopOk.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

namespace {

class HomeTest : public PlayTest {
protected:
    void SetUp() override {
        // The constants go in before the player starts. Their two levels differ, so that a test
        // can see one entry appear while the other is still hidden.
        TestTables::setConstants(R"({"mergeOpenLevel": 2, "goldPigEnableLevel": 3})");
        player.startSeasoned();
    }

    void openSettings() {
        goHome();
        player.tap("settingBtn");
    }
};

TEST_F(HomeTest, TheBackKeyLeadsFromTheBoardToHomeAndOutOfTheGame) {
    EXPECT_TRUE(game.audio.musicPlaying);
    EXPECT_FALSE(player.sees("settingBtn"));
    goHome();
    EXPECT_TRUE(player.sees("settingBtn"));

    player.tap("playBtn");
    EXPECT_TRUE(BaseLayer::IsLayer(MainLayerTypes::Battle));
    // Entering the board has to take the home layer down, not merely cover it.
    EXPECT_FALSE(LayerHome::ins());
    EXPECT_FALSE(player.sees("settingBtn"));

    goHome();
    player.back();
    player.tap("PopOk/okBtn");
    EXPECT_FALSE(game.isRunning());
}

TEST_F(HomeTest, EntriesAppearWithTheirLevelsAndOpenTheirScreens) {
    goHome();
    EXPECT_FALSE(player.sees("mergeBtn"));
    player.setLevel(2);
    EXPECT_FALSE(player.sees("PigBtn"));

    const std::pair<const char*, const char*> entries[] = {{"mergeBtn", "MergeGraph"},
                                                           {"areasBtn", "AreasPanel"},
                                                           {"taskBtn", "AreasTaskPanel"},
                                                           {"storyBtn", "StoryRoles"}};
    for (const auto& [button, screen] : entries) {
        player.tap(button);
        EXPECT_TRUE(GUIManager::findPop(screen)) << button;
        player.back();
    }
    player.setLevel(3);
    EXPECT_TRUE(player.sees("PigBtn"));
}

TEST_F(HomeTest, TheTaskDotShowsExactlyWhileTheGoldPaysForAStep) {
    goHome();
    const int cost = DataCfg::cf_ancient_steps().front().costGold;
    // The dot has to appear at the exact cost and go out again one below it, so the last value
    // repeats the first.
    for (const int gold : {cost - 1, cost, cost - 1}) {
        player.setItem(MyItemType::Gold, gold);
        EXPECT_EQ(player.sees("taskBtn/red"), gold == cost) << gold;
    }
}

TEST_F(HomeTest, ALoginDropsTheQueuedPopsAndRefreshesTheDots) {
    openSettings();
    GUIManager::addAutoPop<PopOk>();
    DB::Story().UnlockNewBiography.Add(1);
    EEvent::ins().Emit(EEventName::LoginOrDeleteAccount);
    EXPECT_EQ(GUIManager::getAutoPopLayer(), 0);
    EXPECT_TRUE(player.sees("storyBtn/red"));
}

TEST_F(HomeTest, ANewUserGroupReloadsTheConstantsOnTheWayHome) {
    // The group's own table opens the merge entry at level 1, where the constants from SetUp ask
    // for 2. The button at the end therefore proves that the group's constants were loaded.
    TestTables::replace("cosy/cf_const", R"({"mergeOpenLevel": 1})");
    DB::Track().Campaign = "cosy";
    Velmo::UserLabel::UserLabelManager::Instance().checkNeedRefreshConfig();
    // The way home is taken step by step, as the reset screen shows only for a while in between
    // and has to be caught there.
    player.back();
    game.wait(0.6);
    EXPECT_TRUE(player.sees("ResetConfigLayer"));
    player.waitFor("LayerHome", 1);
    game.frames();
    EXPECT_TRUE(player.sees("mergeBtn"));
}

TEST_F(HomeTest, TheNameTheMusicSwitchAndTheLanguageOutlastARestart) {
    openSettings();
    player.tap("renameBtn");
    for (int i = 0; i < 20; ++i) player.key(Key::Backspace);
    player.type("  Ann ");
    player.tap("RenamePop/okBtn");
    // Tapping the state that is shown flips it: Music/on silences the music here, and Music/off
    // brings it back after the restart.
    player.tap("Music/on");
    player.tap("languageSelect");
    player.tap("=简体中文");
    EXPECT_EQ(player.textOf("nameTxt"), "Ann");
    EXPECT_TRUE(player.reads("设置"));

    game.restart();
    EXPECT_FALSE(game.audio.musicPlaying);
    openSettings();
    EXPECT_EQ(player.textOf("nameTxt"), "Ann");
    EXPECT_EQ(player.textOf("languageSelect"), "简体中文");
    player.tap("Music/off");
    EXPECT_TRUE(game.audio.musicPlaying);
}

TEST_F(HomeTest, ASpeechBubbleLeftOnTheBoardFollowsTheLanguage) {
    player.waitFor("RoleDialog");
    const std::string english = player.textOf("RoleDialog");
    openSettings();
    player.tap("languageSelect");
    player.tap("=简体中文");
    player.back();
    player.tap("playBtn");
    game.wait(1);
    EXPECT_NE(player.textOf("RoleDialog"), english);
}

TEST_F(HomeTest, HelpAndFeedbackGoToTheSystemEvenWithAnUnknownStoredLanguage) {
    Host::preferences().setString("LanguageIdentify", "Klingon");
    openSettings();
    player.tap("FQABtn");
    player.tap("feedBtn");
    ASSERT_EQ(game.device.openedUrls.size(), 2u);
    // A stored language that the game does not know ends up as English in the address.
    EXPECT_EQ(game.device.openedUrls[0],
              game.settings.helpUrl + "/.faq/style2/index.html#/?platform=And&defaultLang=en-US&lang=English");
    EXPECT_TRUE(game.device.openedUrls[1].starts_with("mailto:"));
    EXPECT_TRUE(GUIManager::popIsEmpty());
}

TEST_F(HomeTest, AnAddressThatNothingCanOpenIsShownToCopy) {
    game.device.canOpen = false;
    openSettings();
    player.tap("feedBtn");
    game.wait(1);
    ASSERT_TRUE(player.sees("LinkPop"));
    // The address on show may hold zero-width spaces, which are dropped for the comparison. The
    // clipboard must have none, so it is compared as it is.
    EXPECT_EQ(strings::replaceAll(player.textOf("LinkPop/addressTxt"), "\u200B", ""), game.settings.supportMail);
    player.tap("LinkPop/copyBtn");
    EXPECT_EQ(game.device.clipboard, game.settings.supportMail);
    player.tap("LinkPop/okBtn");
    game.wait(1);

    // The feedback button closes the settings, so they are opened again for the help page.
    player.tap("settingBtn");
    player.tap("FQABtn");
    game.wait(1);
    player.tap("LinkPop/copyBtn");
    EXPECT_THAT(game.device.clipboard, testing::StartsWith(game.settings.helpUrl + "/.faq/"));
    EXPECT_TRUE(game.device.openedUrls.empty());
}

}  // namespace
