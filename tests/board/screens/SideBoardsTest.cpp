/*
 * Tests which side boards are open, when they close and what happens to their contents. Time is
 * moved by pausing the game and then calling BattleAreaManager's refresh, which adds, drops and
 * reopens the boards' records; the records, the stored products and the list of downloaded boards
 * are then checked separately. Boards are mostly entered through the door item and the chooser, as
 * a player would. The later tests stop the server or spoil a file to see when a board may be
 * opened without the network.
 */
#include "ScreensFixture.h"
#include "assets/download/FileIO.h"
#include "assets/textures/TextureLoader.h"
#include "board/areas/BattleAreaManager.h"
#include "board/areas/SubtractiveRandom.h"
#include "board/screens/areas/NewBattleArea.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/Products.h"
#include "framework/language/GWord.h"
#include "framework/time/GTimeServer.h"
#include "platform/storage/Files.h"
#include "server/LocalServer.h"
#include "shell/tutorial/TeacherManager.h"

namespace {

// Compares with fixed numbers, so any change to the sequence fails. Seeds 42 and -42 give the same
// draws, as the sign does not count. INT32_MIN is the edge case, because its positive counterpart
// does not fit in int32_t.
TEST(SubtractiveRandomTest, DrawsTheSameNumbersEverywhere) {
    struct Case {
        int32_t seed, first, hundredth;
    };
    for (const Case& c : {Case{42, 1434747710, 714756141}, Case{-42, 1434747710, 714756141},
                          Case{300'000'000, 2110940228, 1287848504}, Case{INT32_MIN, 1559595546, 147143111}}) {
        SubtractiveRandom random(c.seed);
        EXPECT_EQ(random.next(), c.first) << c.seed;
        // Skips draws 2 to 99, 98 of them, so that the next one is the hundredth.
        for (int draw = 2; draw < 100; ++draw) random.next();
        EXPECT_EQ(random.next(), c.hundredth) << c.seed;
    }
}

class SideBoardsTest : public ScreensFixture {
protected:
    static constexpr int forestIcon = 4001;

    // Null when the board is not open for the player, which the tests use as the sign that it is
    // closed.
    static std::shared_ptr<BattleAreaData> record(BattleType type) { return DB::BattleArea().getData(type); }
    static bool isWiped(BattleType type) { return DB::Products().isEmpty(type); }
    static bool isDownloaded(BattleType type) { return DB::BattleArea().HasJoinBattles.Contains(type); }
    // The icon that the download tests watch, block or spoil to stand for the whole of the forest
    // board's pictures.
    static std::string forestFile() { return TextureLoader::productIconName(4000, forestIcon); }

    // Refreshes explicitly after the jump, so that the boards are settled by the new time before
    // the test looks.
    void letPass(double seconds) {
        game.pause(seconds);
        game.wait(0.5);
        BattleAreaManager::ins().refresh();
    }

    void leave() {
        board().exit(false);
        dismissPops();
    }
};

TEST_F(SideBoardsTest, ABranchOpensWithItsLevelAndIsAnnouncedOnce) {
    // The nulls take beach and forest out of the table. With the market locked until level 8, no
    // side board is left at level 7, and so there is no door either.
    TestTables::patch("cfbt_battleArea", R"({"1": {"unlockCondition": "1,8"}, "11": null, "12": null})");
    start(7);
    EXPECT_FALSE(record(market));
    EXPECT_FALSE(board().productManager()->GetProduct(doorId));
    // Exactly the stars that level 7 asks for, which makes the next level due.
    player.setItem(MyItemType::Star, DataCfg::cfbt_levelExps().at(7).exp);
    game.wait(2);
    if (!player.sees("PlayerLevelUp")) player.tap("starBtn");
    player.tap("levelUpBtn");
    player.tap(player.waitFor("NewBattleArea/_UnlockBtn"));
    ASSERT_TRUE(record(market));
    dismissPops();
    // Checks again by hand: the market has been announced, so nothing may come up a second time.
    NewBattleArea::check();
    game.wait(1);
    EXPECT_FALSE(player.sees("NewBattleArea"));

    useDoor();
    player.tap("branchSceneToggle");
    player.tap("BattleAreaChoose/tipBtn");
    EXPECT_TRUE(player.reads("Friday to Monday"));
    game.wait(5);
    player.tap("BattleAreaChoose/startBtn");
    EXPECT_EQ(board().battleType(), market);
}

TEST_F(SideBoardsTest, TheGalaIsShownToAPlayerWhoKnowsTheBranches) {
    // The ribbon race would announce itself over the door.
    TestTables::setConstants(R"({"isCollectRankingActivityClose": true})");
    start(12);
    ASSERT_TRUE(DB::BattleArea().HasNewBranchBattle);
    // The seasoned player counts as having finished both guides, so they are reset, and the
    // restart lets them begin anew.
    TeacherManager::ins().ResetSpecialGuide(TeacherType::GoldBlackEnter1);
    TeacherManager::ins().ResetSpecialGuide(TeacherType::GoldBlackEnter2);
    game.restart();
    game.wait(2);
    const TeacherManager& teacher = TeacherManager::ins();
    ASSERT_TRUE(teacher.isGuiding);

    useDoor();
    game.wait(2);
    player.tap("BattleAreaChoose/startBtn");
    EXPECT_EQ(board().battleType(), gala);
    EXPECT_TRUE(teacher.IsFinishedGuide(TeacherType::GoldBlackEnter1));
    EXPECT_TRUE(teacher.IsFinishedGuide(TeacherType::GoldBlackEnter2));
}

TEST_F(SideBoardsTest, TheMainBoardKeepsWhatWasPlayedBeforeTheServerAnswered) {
    // Stopped before the start, so the main board is played with no record of its own until the
    // server comes back.
    game.server().stop();
    start(4);
    player.placeProduct(1009, 4, 3);
    DB::Products().addDeskCache(BattleType::battle, 1008);
    game.wait(4);
    ASSERT_FALSE(record(BattleType::battle));

    game.server().start();
    ASSERT_TRUE(game.waitUntil([] { return record(BattleType::battle) != nullptr; }, 30));
    // The record is created late, over a board already in use. Creating it must not clear the
    // products as for a new board, but must still fill in the lines.
    EXPECT_FALSE(isWiped(BattleType::battle));
    EXPECT_FALSE(DB::Products().getCreateLines(BattleType::battle).empty());
}

TEST_F(SideBoardsTest, AnEndedBoardIsSparedWhilePlayedThenWipedAndLaterReopened) {
    // The last open day is the day on which the fixture's clock stands, so one day later the beach
    // is over.
    TestTables::patch("cfbt_battleArea", R"({"11": {"openTime": "2026.3.1-2026.3.7"}})");
    start(10);
    enterThroughDoor("timeSceneToggle", 0);
    ASSERT_EQ(board().battleType(), beach);
    stow(21, 1);

    letPass(day);
    // Its time is up, but the player is on it, so the record stays until the board is left and
    // refreshed again.
    EXPECT_TRUE(record(beach));
    leave();
    BattleAreaManager::ins().refresh();
    EXPECT_FALSE(record(beach));
    EXPECT_TRUE(isWiped(beach));
    EXPECT_EQ(count(21, ProductPutState::Bag), 1) << "shared items travel with the player";

    // Now 7.1 days from the start: the forest's week is over, and the rotation has opened the
    // beach again, this time marked as reopened.
    letPass(6.1 * day);
    EXPECT_FALSE(record(forest));
    ASSERT_TRUE(record(beach));
    EXPECT_TRUE(record(beach)->_isTimeSceneReopen);
    // The reopened beach lasts a week from its reopening: it stands after 6.9 days and is gone
    // after 7.1.
    letPass(6.9 * day);
    EXPECT_TRUE(record(beach));
    letPass(0.2 * day);
    EXPECT_FALSE(record(beach));
    EXPECT_EQ(DB::BattleArea().getReopenCount(forest), 2);
}

TEST_F(SideBoardsTest, TheRotationNeverWipesABoardThatRunsByItsOwnDates) {
    // Gives the beach a place in the rotation besides its own dates, and leaves it as the only
    // dated board.
    TestTables::patch("cfbt_battleArea", R"({"11": {"timeReopenUnlockId": 1}, "12": null})");
    start(10);
    enterThroughDoor("timeSceneToggle", 0);
    leave();
    ASSERT_FALSE(isWiped(beach));

    // A second record for the same board, marked as a reopening, while the first still runs.
    // Refreshing must remove one of them without wiping the products that both share; repeating it
    // shows that the result is stable.
    const auto duplicate = std::make_shared<BattleAreaData>(*record(beach));
    duplicate->_isTimeSceneReopen = true;
    DB::BattleArea().Datas.Add(duplicate);
    for (int pass = 0; pass < 3; ++pass) {
        BattleAreaManager::ins().refresh();
        EXPECT_EQ(std::ranges::count(DB::BattleArea().Datas, beach, &BattleAreaData::battleType), 1);
        EXPECT_FALSE(isWiped(beach));
    }
}

TEST_F(SideBoardsTest, TheGalaHasTheGeneratorsOfItsWeek) {
    start(12);
    // The vectors are compared in order, so the sequence of the generators counts as well as the
    // choice.
    EXPECT_EQ(DB::Products().GoldBlackCreators.at(gala), (std::vector{5041, 5021, 5001}));
    letPass(7 * day);
    EXPECT_EQ(DB::Products().GoldBlackCreators.at(gala), (std::vector{5001, 5021}));
}

TEST_F(SideBoardsTest, TheChooserDropsABoardWhoseTimeRunsOutOnTheOtherTab) {
    // Monday, twenty seconds before midnight, when the market's Friday to Monday run ends. It is
    // set before the start, in place of the fixture's Saturday.
    game.clock.setUtcSeconds(DateTime(2026, 3, 9, 23, 59, 40).stamp());
    start(12);
    useDoor();
    player.tap("branchSceneToggle");
    game.wait(2);
    EXPECT_EQ(player.findAll("startBtn").size(), 2u);
    player.tap("timeSceneToggle");
    // Carries the clock past midnight while the other tab is showing, so the branch tab has to
    // notice the change when it comes back.
    game.wait(20);
    player.tap("branchSceneToggle");
    game.wait(1);
    EXPECT_EQ(player.findAll("startBtn").size(), 1u);
    EXPECT_TRUE(player.sees("lockObj"));
}

TEST_F(SideBoardsTest, TheDoorIsRefusedWithAToastUntilThePollHasSetTheClock) {
    start(10);
    game.server().stop();
    game.restart();
    dismissPops();
    useDoor();
    EXPECT_EQ(player.textOf("StoryTip"), GWord::NoNet());
    EXPECT_FALSE(player.sees("BattleAreaChoose"));

    game.server().start();
    // The clock counts as set only after a poll has been answered, hence the wait of up to eleven
    // seconds before the door is tried again.
    ASSERT_TRUE(game.waitUntil(GTimeServer::IsServerTime, 11));
    dismissPops();
    useDoor();
    EXPECT_TRUE(player.sees("BattleAreaChoose"));
    EXPECT_FALSE(player.sees("StoryTip"));
}

TEST_F(SideBoardsTest, ADownloadedBoardOpensOffline) {
    // Recording starts before the game does, so the single request counted below covers the whole
    // download.
    game.server().traffic.startRecording();
    start(10);
    enterThroughDoor("timeSceneToggle", 1);
    ASSERT_EQ(board().battleType(), forest);
    EXPECT_TRUE(isDownloaded(forest));
    EXPECT_EQ(game.server().traffic.requests(forestFile()).size(), 1u);

    game.server().stop();
    game.restart();
    dismissPops();
    // Enters directly, with no server since before the restart, so the pictures must come from the
    // files already stored.
    EXPECT_TRUE(BattleAreaManager::ins().enterBattleByType(forest));
    game.wait(1);
    EXPECT_EQ(board().battleType(), forest);
    EXPECT_FALSE(player.sees("PopOk"));
}

TEST_F(SideBoardsTest, ABoardWithAMissingPictureCannotBeStarted) {
    game.server().traffic.script({.path = "4001.png", .reply = ServerReply{404}});
    start(10);
    game.wait(3);
    game.server().traffic.startRecording();
    // Drops the requests made in the background since the start, so that only those made for the
    // open chooser are counted.
    game.server().traffic.forgetRequests();
    useDoor();
    game.wait(3);
    EXPECT_TRUE(player.reads("The download failed"));
    // The beach can still be started; the forest, which lacks its picture, shows no button.
    EXPECT_EQ(player.findAll("startBtn").size(), 1u);
    // The first try and one retry, as both are answered with 404.
    EXPECT_EQ(game.server().traffic.requests(forestFile()).size(), 2u);
    EXPECT_FALSE(isDownloaded(forest));
    for (const auto& file : std::filesystem::recursive_directory_iterator(FileIO::SavePath())) {
        // A failed download must not leave its partial file behind in the cache.
        EXPECT_NE(file.path().extension(), ".temp");
    }
}

TEST_F(SideBoardsTest, ASpoiltPictureLeadsBackToTheChooserAndIsFetchedAgain) {
    start(10);
    ASSERT_TRUE(game.waitUntil([] { return isDownloaded(forest); }));
    game.restart();
    dismissPops();
    const auto downloads = [] {
        const std::filesystem::recursive_directory_iterator cache(FileIO::SavePath());
        return std::set<std::filesystem::path>(begin(cache), end(cache));
    };
    // The set holds paths, not contents, so it shows later whether a file is missing or left over,
    // while the size shows that the spoilt one was replaced.
    const auto complete = downloads();
    // A hundred letters are no picture, yet the file exists and the board still counts as
    // downloaded. The damage is found only when the icon is needed, which placing the item brings
    // about.
    Files::write(FileIO::GetPersistentDataPath(forestFile()), std::string(100, 'x'));
    BattleAreaManager::ins().enterBattleByType(forest);
    dismissPops();
    player.placeProduct(forestIcon, 4, 3);

    player.tap(player.waitFor("PopOk/okBtn"));
    player.waitFor("BattleAreaChoose");
    EXPECT_TRUE(board().isMain());
    EXPECT_TRUE(game.waitUntil([] { return isDownloaded(forest); }));
    EXPECT_GT(std::filesystem::file_size(FileIO::GetPersistentDataPath(forestFile())), 100u);
    EXPECT_EQ(downloads(), complete) << "a picture that is still in memory needs its file too";
}

}  // namespace
