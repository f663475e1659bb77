/*
 * Drives the loaders that fetch a board's pictures before it may be played, against a scripted
 * server. The fixture swaps in a tiny product-line table, serves eight pictures and counts how
 * often a load ends or fails. Tests then call fetch(), sometimes restart, and compare the requests
 * made, the files in the cache and the records kept in the data. The last test leaves that fixture
 * aside and runs the boards of the shipped tables through the same loader.
 */
#include "assets/AssetFixture.h"
#include "assets/textures/TextureLoader.h"
#include "board/predownload/BattleAllResLoader.h"
#include "board/predownload/TowerBattleAllResLoader.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/Products.h"
#include "data/modules/rankings/Tower.h"
#include "platform/ui/Image.h"
#include "support/TestTables.h"

namespace {

using testing::ElementsAre, testing::EndsWith, testing::SizeIs, testing::UnorderedElementsAre,
    testing::UnorderedElementsAreArray, Velmo::AssetBundles::AssetBundleManager;

constexpr auto SideBoard = static_cast<BattleType>(3);
const std::vector<std::string> SideBoardFiles{"ProductIcon/70/71.png", "ProductIcon/70/72.png", "ProductIcon/70/81.png",
                                              "Roles/role700.png",     "Roles/role701.png",     "Battle/bg3.png",
                                              "Battle/map3.png",       "Battle/icon3.png"};

class PredownloadTest : public AssetFixture {
protected:
    void SetUp() override {
        // The tables must be replaced before DataCfg::Init() reads them, and the pictures can be
        // served only once the base SetUp() has run.
        TestTables::replace("cfbt_productLine", R"({
            "70": {"id": 70, "products": "71|72"},
            "80": {"id": 80, "products": "81", "lineOriginal": 70},
            "90": {"id": 90, "products": "91", "isGoldBlack": 1}})");
        AssetFixture::SetUp();
        DataCfg::Init();
        for (const std::string& file : SideBoardFiles) serveImage(file, png(4));
    }

    // Forgets earlier requests first, so requestsFor() afterwards counts this load alone. The
    // three callbacks write to the fixture, whose counters run on across restart().
    void fetch(bool canLoadError = false) {
        game.server().traffic.forgetRequests();
        BattleAllResLoader::Load(
            Node::create("row"), board, [this] { ++ends; }, [this] { ++failures; },
            [this](float share) { progress = share; }, canLoadError);
        game.wait(0.5);
    }

    cfbt_battleArea board = fromJsonText<cfbt_battleArea>(
        R"({"battleType": 3, "resLines": "70|80|90|404", "resRoles": "700", "resRolesAnim": "701"})");
    int ends = 0;
    int failures = 0;
    float progress = 0;
};

TEST_F(PredownloadTest, ASideBoardIsFetchedOnceWithOneRetryForAFile) {
    // One scripted 500 uses up the first try for bg3 and the second gets the picture, so the load
    // still ends with all files and no failure.
    game.server().traffic.script({.path = "bg3", .reply = ServerReply{500}, .times = 1});
    fetch();
    EXPECT_THAT(filesIn("MergeImages"), UnorderedElementsAreArray(SideBoardFiles));
    EXPECT_EQ(std::tuple(ends, failures, progress), std::tuple(1, 0, 1.0f));

    restart();
    // With the network gone, a second end can come only from the files and the record that
    // outlived the restart.
    game.device.reachable = false;
    EXPECT_TRUE(DB::BattleArea().HasJoinBattles.Contains(SideBoard));
    fetch();
    EXPECT_EQ(ends, 2);
}

TEST_F(PredownloadTest, AFileThatFailsTwiceKeepsTheBoardShut) {
    // Without a times limit the 404 holds until heal(), so both tries for 72.png fail. Seven of
    // eight files arrive, and the share stops at 7 / 8 = 0.875.
    game.server().traffic.script({.path = "72.png", .reply = ServerReply{404}});
    fetch();
    EXPECT_EQ(requestsFor("72.png"), 2);
    EXPECT_EQ(std::tuple(ends, failures, progress), std::tuple(0, 1, 0.875f));
    EXPECT_THAT(filesIn("MergeImages"), SizeIs(SideBoardFiles.size() - 1));
    EXPECT_FALSE(DB::BattleArea().HasJoinBattles.Contains(SideBoard));

    game.server().traffic.heal();
    fetch();
    // An empty path matches every request, so the one counted here is the missing picture: the
    // seven cached files are not asked for again.
    EXPECT_EQ(requestsFor(""), 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(PredownloadTest, TheMainBoardRemembersWhatItHasTried) {
    board.battleType = BattleType::battle;
    game.server().traffic.script({.path = "72.png", .reply = ServerReply{404}});
    // With canLoadError set, the missing picture does not keep the load from ending.
    fetch(true);
    EXPECT_EQ(ends, 1);

    restart();
    DataCfg::Init();
    EXPECT_THAT(
        std::vector(DB::BattleArea().MainBattleDownloadRoles.begin(), DB::BattleArea().MainBattleDownloadRoles.end()),
        UnorderedElementsAre(700, 701));
    fetch(true);
    // Even 72.png, which never arrived, is not requested again: the main board goes by what it has
    // tried, not by what is in the cache.
    EXPECT_EQ(requestsFor(""), 0);
    EXPECT_EQ(ends, 2);
}

TEST_F(PredownloadTest, AGoldBlackBoardGoesByThePlayersGenerators) {
    board = fromJsonText<cfbt_battleArea>(
        R"({"battleType": 3, "battlePropertyType": 2, "resLines": "70", "resGoldBlackLines": "90"})");
    DataCfg::addBattleProductsData(BattleType::battle);
    DB::Products().GoldBlackCreators.Set(SideBoard, {103});
    DB::Products().getCreateLines(SideBoard) = {80};
    EXPECT_THAT(BoardFiles::iconNames(BoardFiles::neededProducts(board)),
                ElementsAre(EndsWith("/103.png"), "ProductIcon/70/81.png"));
}

TEST_F(PredownloadTest, TheTowerGoesThroughItsLevelsAndRecordsTheCompleteOnes) {
    TestTables::replace("cfbt_battleArea", R"({"201": {"battleType": 201, "resLines": "70|80"}})");
    TestTables::replace("cf_towerLevel", R"({"1": {"battleType": 201, "mapRes": "Battle/map3"},
        "2": {"battleType": 202, "bgRes": "Battle/absent"}, "3": {"battleType": 203, "bgRes": "Battle/bg3"}})");
    TowerBattleAllResLoader::StartLoad(1);
    // The second call must not start a second run, which is why the closing log line is expected
    // once.
    TowerBattleAllResLoader::StartLoad(1);
    game.wait(0.5);

    // Level 2 asks for a picture that is not served, so 202 is left out, but the run still goes on
    // to level 3.
    EXPECT_EQ(DB::Tower().DownLoadLevels.ToString(), "[201,203]");
    EXPECT_EQ(requestsFor(""), 6);
    EXPECT_EQ(Log::count("TowerBattleAllResLoader all end"), 1);
}

using ShippedBoardsTest = BareTest;

TEST_F(ShippedBoardsTest, EveryBoardDownloadsAndThenHasItsArtOffline) {
    AssetBundleManager::Instance().Init("publish/vc", game.settings.bundleKey);
    DataCfg::Init();
    for (const auto& [type, board] : DataCfg::cfbt_battleAreas()) {
        // The tower's boards are fetched level by level, as the test above shows.
        if (board.battlePropertyType == BattlePropertyType::Tower) continue;
        bool ended = false;
        BattleAllResLoader::Load(Node::create("row"), board, [&] { ended = true; });
        // No failure callback is passed, so a board that cannot be fetched shows up as a wait that
        // runs out, reported under its type's name.
        ASSERT_TRUE(game.waitUntil([&] { return ended; })) << enumName(type);
    }
    // Proves that bg12 came over the network; otherwise the offline half could pass on a picture
    // that was never downloaded.
    ASSERT_FALSE(game.server().traffic.requests("/images/Battle/bg12.png").empty());

    game.device.reachable = false;
    game.restart();
    const Ref<Image> image = Node::create("background")->add<Image>();
    TextureLoader::ins().LoadBattleSprite("bg12", image, {image, &Image::setSprite});
    EXPECT_TRUE(game.waitUntil([&] { return image->sprite() != nullptr; }));
}

}  // namespace
