/*
 * Plays the activity entrance against a small table of its own. The tests open the list from home
 * and check which cards it holds, the words on them, the daily red dot and how much picture data
 * the opening sends to the graphics card. The last one opens the help box directly and gives it
 * fewer keys than it has texts.
 */
#include "activities/entrance/ActivityEntranceBase.h"
#include "activities/entrance/screens/ActivityEntranceItem.h"
#include "activities/entrance/screens/ActivityEntrancePop.h"
#include "activities/entrance/screens/ActivityTipsBox.h"
#include "config/rows/ActivityRows.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "platform/render/Window.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

namespace {

class ActivityEntrance : public PlayTest {
protected:
    void SetUp() override { player.startSeasoned(); }

    // GoogleTest runs the constructor before `SetUp`, so `startSeasoned` already finds these
    // tables.
    ActivityEntrance() {
        // Kinds 1 and 6 (bingo) twice, one of them left out, and the two rankings.
        TestTables::replace("cfg_activity_entrance", R"([
            {"id": 7, "functionType": 1, "name": "EntranceBingoName", "isShowActivity": 1},
            {"id": 5, "functionType": 6, "name": "EntranceBingoName", "lockInfo": "ActivityLockedAt",
             "openTime": "ActivitySoon", "isShowActivity": 1, "itemBgName": "bingoBg", "itemIconName": "bingo"},
            {"id": 2, "functionType": 6, "name": "EntranceBingoName", "lockInfo": "ActivityLockedAt",
             "openTime": "ActivitySoon", "isShowActivity": 1, "itemBgName": "bingoBg", "itemIconName": "bingo"},
            {"id": 3, "functionType": 6, "name": "EntranceLotteryName", "isShowActivity": 0},
            {"id": 4, "functionType": 3, "name": "EntranceCollectRankName", "lockInfo": "ActivityLockedAt",
             "openTime": "ActivitySoon", "isShowActivity": 1, "itemBgName": "collectRankBg", "itemIconName": "collectRank"}
        ])");
        // The bingo cards stay locked below level 6, while the ranking needs just level 1 but is
        // closed. So the two kinds show different words.
        TestTables::setConstants(
            R"({"bingoOpenLevel": 6, "collectRankingUnlockLevel": 1, "isCollectRankingActivityClose": true})");
    }

    // The entrance dialog must be open already; the ids come in the order of its cards.
    std::vector<int> listedIds() {
        std::vector<int> ids;
        for (const auto& card : player.at("ActivityEntrancePop")->get<ActivityEntrancePop>()->cards())
            ids.push_back(card->EntranceBaseInfo().info().id);
        return ids;
    }
};

TEST_F(ActivityEntrance, TheListShowsTheKindsItKnowsInOrderAndTheirLockOrOpeningWords) {
    goHome();
    player.tap("ActivityEntrance");
    player.waitFor("ActivityEntrancePop");
    game.wait(0.5);
    // The table lists 7, 5, 2, 3, 4. Row 7 is of a kind the list does not know and row 3 has
    // `isShowActivity` 0; the others come sorted by id.
    EXPECT_EQ(listedIds(), (std::vector<int>{2, 4, 5}));
    EXPECT_TRUE(player.reads("Unlocks at level 6"));
    EXPECT_TRUE(player.reads("Starts soon"));
    // No card here can be entered, so none may offer the button.
    EXPECT_FALSE(player.sees("ActivityEntrancePop/_activityEnterButton"));
}

TEST_F(ActivityEntrance, TheDailyRedDotClearsOnTheFirstTapOfTheDay) {
    goHome();
    EXPECT_TRUE(DB::User().DayFirstEnterActivityTrance);
    EXPECT_TRUE(player.sees("ActivityEntrance/red"));
    player.tap("ActivityEntrance");
    // The stored flag and the dot on the screen are checked separately, as either could change
    // without the other.
    EXPECT_FALSE(DB::User().DayFirstEnterActivityTrance);
    EXPECT_FALSE(player.sees("ActivityEntrance/red"));
}

// The cards' pictures, which the tables name, wait on the atlas's pages while the entrance shows, so that the list
// sends none of them to the graphics card as it opens.
TEST_F(ActivityEntrance, TheCardsPicturesWaitOnThePagesWhileTheEntranceShows) {
    // The backdrops of the bingo's cards and of the ranking's, as a window of the phone's size draws them.
    constexpr int64_t backdropsBytes = 2 * int64_t{588} * 212 * 4;
    Window& window = player.window();
    restAtHome();
    // Takes the count so far, so that what the home screen has sent is not held against the tap.
    window.takeBytesUploaded();
    player.tap("ActivityEntrance");
    drawFramesWithTimeAhead(5);
    ASSERT_TRUE(player.sees("ActivityEntrancePop"));
    // The bound is 2 * 588 * 212 * 4 = 997,248 bytes, so sending both backdrops would already
    // fail.
    EXPECT_LT(window.takeBytesUploaded(), backdropsBytes);
}

TEST_F(ActivityEntrance, TheHelpEmptiesTheTextsBeyondItsKeys) {
    const Ref<ActivityTipsBox> box = GUIManager::addPop<ActivityTipsBox>();
    box->OpenTipsBox("cardGameTips", {"EntranceBingoName", "EntranceLotteryName"});
    game.wait(0.5);
    const std::vector<Ref<Node>> texts = player.findAll("ActivityTipsBox/_desList");
    // Stops the test here on a wrong count, since `texts[2]` below would read past the end of a
    // shorter list. Two keys fill the first two texts, and the third must come out empty.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->get<Text>()->text(), "Kitchen Bingo");
    EXPECT_EQ(texts[2]->get<Text>()->text(), "");
}

}  // namespace
