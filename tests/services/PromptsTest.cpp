/*
 * Plays a guest through the prompts that come up at home: server notices, the follow-us dialog and
 * the request for a rating. Each test sets up its notices or table rows before startAsGuest, then
 * drives the game by taps, level changes and losses of focus. The outcome is read from the panels
 * in sight, the player's gems and the links the device was asked to open.
 */
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "services/ServicesFixture.h"

namespace {

class PromptsTest : public ServicesTest {
protected:
    // The game sees a trip to the browser only as focus lost and regained, so both calls are
    // needed, in this order.
    void returnFromBrowser() {
        game.app().setFocused(false);
        game.app().setFocused(true);
    }
};

TEST_F(PromptsTest, NoticesShowOneAVisitFromTheHighestId) {
    // Added lowest first, so that showing 9 before 3 cannot come from the order of arrival.
    for (const int id : {3, 9}) {
        game.server().service.addNotice({{"id", id}, {"title", fmt::format("Notice {}", id)}, {"content", "News"}});
    }
    // Its id is text and it has no title; it must neither show nor keep the two good notices from
    // showing.
    game.server().service.addNotice({{"id", "malformed"}});
    startAsGuest();
    goHome();
    for (const char* title : {"Notice 9", "Notice 3"}) {
        EXPECT_EQ(player.textOf("NoticePanel/_title"), title);
        player.tap("_nextBtn");
        comeHomeAgain();
    }
    EXPECT_FALSE(player.sees("NoticePanel"));
}

TEST_F(PromptsTest, FollowingPaysOnce) {
    TestTables::setConstants(R"({"facebookFollowUsOpenLevel": 2, "facebookfFollowUsRewardId": 9901})");
    TestTables::patch("cfbt_reward", R"({"9901": {"id": 9901, "items": "2,20"}})");
    startAsGuest();
    player.setLevel(2);
    player.tap("FaceBookFollowUsPanel/_laterButton");
    ASSERT_TRUE(isGone("FaceBookFollowUsPanel"));
    goHome();
    EXPECT_FALSE(player.sees("FaceBookFollowUsPanel"));

    const int gems = owned(MyItemType::Gems);
    // Coming back before the dialog's own button is tapped must not count as a follow: the gems
    // are compared again below, before the next return.
    player.tap("followBtn");
    returnFromBrowser();
    player.tap("_followUsButton");
    EXPECT_EQ(game.device.openedUrls, std::vector{game.settings.socialPageUrl});
    EXPECT_EQ(owned(MyItemType::Gems), gems);

    // Three returns follow the tap, yet the row "2,20" pays its 20 gems once, not 60.
    returnFromBrowser();
    returnFromBrowser();
    player.waitFor("RewardPop");
    returnFromBrowser();
    game.wait(1);
    EXPECT_EQ(owned(MyItemType::Gems), gems + 20);
    EXPECT_FALSE(player.sees("followBtn"));
}

// The dialog sinks away for a moment after its close button: coming back to the game then pays nothing, and the way
// to the reward stays on the home screen.
TEST_F(PromptsTest, ClosingTheFollowUsDialogBeforeComingBackForfeitsThatVisit) {
    TestTables::setConstants(R"({"facebookFollowUsOpenLevel": 2, "facebookfFollowUsRewardId": 9901})");
    TestTables::patch("cfbt_reward", R"({"9901": {"id": 9901, "items": "2,20"}})");
    startAsGuest();
    player.setLevel(2);
    const int gems = owned(MyItemType::Gems);
    player.tap("FaceBookFollowUsPanel/_followUsButton");
    player.tap("FaceBookFollowUsPanel/_closeButton");
    // Proves that the dialog is still sinking away, or the return below would miss the moment
    // under test.
    ASSERT_TRUE(player.sees("FaceBookFollowUsPanel"));
    returnFromBrowser();
    ASSERT_TRUE(isGone("FaceBookFollowUsPanel"));
    game.wait(1);
    EXPECT_EQ(owned(MyItemType::Gems), gems);
    ASSERT_FALSE(player.sees("RewardPop"));
    goHome();
    EXPECT_TRUE(player.sees("followBtn"));
}

TEST_F(PromptsTest, RatingIsAskedForAtMostTwice) {
    TestTables::setConstants(R"({"firstRateOpenLevel": 2, "secondRateOpenLevel": 3})");
    startAsGuest();
    player.setLevel(2);
    player.tap("RatePop/nextButton");
    ASSERT_TRUE(isGone("RatePop"));

    player.setLevel(3);
    player.tap("RatePop/rateButton");
    ASSERT_TRUE(isGone("RatePop"));
    EXPECT_EQ(game.device.openedUrls.size(), 1u);

    // Levels 2 and 3 have each used up their request, so a further level brings none.
    player.setLevel(4);
    game.wait(1);
    EXPECT_FALSE(player.sees("RatePop"));
}

// The back key puts the asking off as the later button does, so that it does not come back at every start.
TEST_F(PromptsTest, TheBackKeyPutsTheRatingOffAsLaterDoes) {
    TestTables::setConstants(R"({"firstRateOpenLevel": 2, "secondRateOpenLevel": 3})");
    startAsGuest();
    player.setLevel(2);
    player.waitFor("RatePop");
    player.back();
    ASSERT_TRUE(isGone("RatePop"));

    // The player is still at level 2, which would meet firstRateOpenLevel again if the back key
    // had left nothing stored.
    game.restart();
    game.wait(3);
    EXPECT_FALSE(player.sees("RatePop"));
}

}  // namespace
