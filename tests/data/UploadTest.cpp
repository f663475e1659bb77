/*
 * Changes the player's save through the DB modules and checks what reaches the game's server.
 * Ordinary changes are gathered into posts to /data and wait in a stored queue, one for each
 * account and module, until the server takes them; a gain of gems is applied only once the server
 * has answered. Tests steer the server by stopping it or scripting replies through traffic(), let
 * time pass with settle() or game.wait(), then compare posts(), serverSave() and storedQueue(). A
 * script has to be set before the change whose request it should meet. Expected counts start from
 * a new guest's 300 gold and 100 gems.
 */
#include "SaveFixture.h"
#include "data/DBUtils.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/Account.h"
#include "data/player/Ads.h"
#include "data/player/Story.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "platform/scene/Node.h"

using enum MyItemType;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Appears as the key "battle" in the posts and in the server's save.
constexpr BattleType Main = BattleType::battle;

// A guest who is logged in and has nothing left to send.
class UploadTest : public SaveTest {
protected:
    void SetUp() override {
        open();
        loginAsGuest();
        // A fatal failure here keeps the test body from running without an account.
        ASSERT_TRUE(DB::Account().IsLogin());
        // Copied now, because signing in elsewhere later changes the account's own Userid while
        // tests still look up this guest's queue.
        userId = DB::Account().Userid;
        // Login sends requests of its own; dropping them lets posts() be compared with exact
        // lists.
        traffic().forgetRequests();
    }

    // Ends the scripted holds, then gives the game time to act on the replies that were kept back.
    void release() {
        traffic().heal();
        settle();
    }
    int serverCount(const char* kind) { return serverSave()["User"]["items"][kind]; }

    std::string userId;
};

TEST_F(UploadTest, ChangesAreBatchedByModuleAndLocalOnesStay) {
    // Nine writes to one field leave just the last value in the post. Gold goes from 300 to 300 -
    // 293 = 7 and shares that post, being of the same module, while the ad count is in no post at
    // all.
    for (int level = 2; level <= 10; ++level) DB::User().Level = level;
    DB::User().changeItem(Gold, -293);
    DB::Ads().ToDayResidueTotalAdCount = 3;
    settle();
    DB::Story().addDialog(Main, 1);
    DB::Story().addDialog(Main, 2);
    settle();
    EXPECT_THAT(posts(),
                ElementsAre(R"({"User.level":10,"User.items.Gold":7})", R"({"Story.saveDialogs.battle":[1,2]})"));
    const ServerRequest request = traffic().requests("/data").at(0);
    EXPECT_EQ(request.header("authorization"), "Bearer " + DB::Account().Token.Get());
    EXPECT_EQ(request.header("client-version"), game.device.appVersion);
    // The token travels in the request header but must not show up in the log.
    EXPECT_EQ(Log::count(DB::Account().Token.Get()), 0);
}

TEST_F(UploadTest, WholeFieldsAndEntriesReachTheServerInTheOrderMade) {
    // Mixes changes of single entries with changes of the whole field. Sent out of order, the
    // entry for battleCopy1 could survive the Clear, or the saved 1 could replace the later 2.
    auto& chapters = DB::Story().SaveChapterId;
    chapters.Set(BattleType::battleCopy1, 4);
    chapters.Clear();
    chapters.Set(Main, 1);
    chapters.Save();
    chapters.Set(Main, 2);
    settle();
    EXPECT_EQ(serverSave()["Story"]["saveChapterId"], Json::parse(R"({"battle":2})"));
}

TEST_F(UploadTest, AnOutageLosesNothing) {
    game.server().stop();
    DB::User().changeItem(Gold, -50);
    game.wait(0.2);
    // Soon after the change the entry is already stored, holding the resulting count, 300 - 50 =
    // 250, and not the difference.
    EXPECT_EQ(storedQueue(userId, "User"), R"([{"code":0,"msg":"","data":{"items.Gold":250}}])");
    game.wait(1);
    // By now the gold entry has been waiting for over a second, so Level gets an entry of its own
    // behind it instead of being merged into it.
    DB::User().Level = 2;
    DB::Story().FinishChpter.Add(1);
    // Long enough for repeated attempts; failing to reach the server must neither remove nor
    // duplicate entries.
    game.wait(25);
    EXPECT_EQ(storedQueue(userId, "User"),
              R"([{"code":0,"msg":"","data":{"items.Gold":250}},{"code":0,"msg":"","data":{"level":2}}])");

    game.server().start();
    // The game gets no new change to prompt it: the waiting entries have to go out by themselves
    // within this time.
    game.wait(10.5);
    EXPECT_EQ(serverCount("Gold"), 250);
    EXPECT_EQ(serverSave()["User"]["level"], 2);
    EXPECT_EQ(serverSave()["Story"]["finishChpter"], Json::array({1}));
    EXPECT_EQ(storedQueue(userId, "User"), "[]");
    EXPECT_EQ(storedQueue(userId, "Story"), "[]");
}

TEST_F(UploadTest, OnlyARefusedEntryWithOthersBehindItIsDropped) {
    // Two bad answers for two posts: one that is not JSON, and one that is a proper refusal.
    traffic().script({.path = "/data", .reply = ServerReply{200, "<html>"}, .times = 1});
    traffic().script({.path = "/data", .reply = ServerReply::refusal("no"), .times = 1});
    DB::User().RateCount = 1;
    settle();
    // Puts a second entry behind RateCount. RateCount is posted twice: after the first answer it
    // was still queued, after the second, with Level behind it, it is given up so that Level can
    // go.
    DB::User().Level = 2;
    game.wait(21);
    EXPECT_THAT(posts(), ElementsAre(R"({"User.rateCount":1})", R"({"User.rateCount":1})", R"({"User.level":2})"));

    // Now the refused entry is the last one, so it stays queued and the next attempt delivers
    // level 3.
    traffic().script({.path = "/data", .reply = ServerReply::refusal("no"), .times = 1});
    DB::User().Level = 3;
    game.wait(11);
    EXPECT_EQ(serverSave()["User"]["level"], 3);
}

// Writes to the save from the scene's own pause and destroy hooks, which is as late as a change
// can come before the game stops.
class LateSaver : public Component {
    void onAppPause(bool) override { DB::User().RateCount = 1; }
    void onDestroy() override { DB::Products().Offtimes.Set(Main, 77); }
};

TEST_F(UploadTest, ChangesMadeWhilePausingOrQuittingAreQueued) {
    game.server().stop();
    Node::create("saver")->add<LateSaver>();
    DB::Story().FinishChpter.Add(1);
    game.pause(1);
    // Checked before the restart, as the app may not come back from a pause: both the earlier
    // change and the one made inside the pause hook must be stored by then.
    EXPECT_THAT(storedQueue(userId, "Story"), HasSubstr("finishChpter"));
    EXPECT_THAT(storedQueue(userId, "User"), HasSubstr("rateCount"));
    DB::User().Level = 4;
    // Tears the scene down, so LateSaver's onDestroy sets the 77 during this call.
    restart();

    game.server().start();
    // Fresh changes to both modules join what the last run left. The checks look at the older
    // values, which must not be lost or replaced by these.
    DB::User().AdFree = true;
    DB::Products().HasFreeSpeedup = false;
    settle();
    EXPECT_EQ(serverSave()["User"]["level"], 4);
    EXPECT_EQ(serverSave()["Products"]["offtimes"]["battle"], 77);
}

TEST_F(UploadTest, ANewerDirectPostNeverOvertakesAnOlderOne) {
    // Holds only the first post, so the two later lists are made while it is still unanswered.
    traffic().script({.path = "/data", .hold = true, .times = 1});
    for (int id = 0; id < 3; ++id) DB::Order().addOrders(Main, {std::make_shared<OrderData>()});
    settle();
    release();
    EXPECT_EQ(serverSave()["Order"]["orders"]["battle"].size(), 3u);
    // One held post and one for both later changes. An older list landing last would leave fewer
    // than three orders.
    EXPECT_EQ(posts().size(), 2u);
}

TEST_F(UploadTest, AnOrderListSentDuringAnOutageReachesTheServerAfterARestart) {
    game.server().stop();
    DB::Order().addOrders(Main, {std::make_shared<OrderData>()});
    game.wait(2);
    game.server().start();
    // The first list was made with the server away, so only the stored queue can bring it over.
    restart();
    settle();
    EXPECT_EQ(serverSave()["Order"]["orders"]["battle"].size(), 1u);

    // A newer list for the same board follows the queued one rather than overtaking it.
    game.server().stop();
    DB::Order().addOrders(Main, {std::make_shared<OrderData>()});
    game.wait(2);
    game.server().start();
    // The server is back, but the second list is still queued. The third must wait behind it; the
    // server then ends with 1 + 1 + 1 orders.
    DB::Order().addOrders(Main, {std::make_shared<OrderData>()});
    game.wait(11);
    EXPECT_EQ(serverSave()["Order"]["orders"]["battle"].size(), 3u);
    EXPECT_EQ(storedQueue(userId, "Order"), "[]");
}

TEST_F(UploadTest, UnsentChangesStayWithTheirAccount) {
    traffic().script({.path = "/data", .method = "POST", .hold = true, .times = 1});
    DB::User().RateCount = 1;
    DB::Story().FinishChpter.Add(1);
    settle();
    // Made while the first post is unanswered, so at sign-out the account has both sent and unsent
    // changes.
    DB::User().AdFree = true;
    traffic().forgetRequests();
    DataCenterLoginMgr::I().SignOut(false);
    // Outlasts the time after which a queue is tried again: a signed-out account must not post,
    // nor may the late reply empty its queue.
    game.wait(11);
    release();
    EXPECT_THAT(posts(), testing::IsEmpty());
    EXPECT_THAT(storedQueue(userId, "User"), testing::AllOf(HasSubstr("rateCount"), HasSubstr("adFree")));

    loginWithGoogle();
    EXPECT_NE(DB::Account().Userid.Get(), userId);
    EXPECT_THAT(storedQueue(userId, "Story"), HasSubstr("finishChpter"));
    // The new account's login does post, so the check is only that the guest's chapter is not
    // among what it sends.
    EXPECT_THAT(posts(), testing::Each(testing::Not(HasSubstr("Story.finishChpter"))));
}

TEST_F(UploadTest, AFullUploadSupersedesTheStoredQueue) {
    DB::User().RateCount = 1;
    DataCenterLoginMgr::I().SignOut(false);
    // Changed while signed out, after RateCount 1 was queued. Replaying that entry after the
    // login's full upload would set the server back to 1.
    DB::User().RateCount = 2;
    traffic().script({.path = "/data", .method = "POST", .hold = true, .times = 1});
    loginAsGuest();
    // Comes while the full upload is held, so it is not part of it and must still be sent
    // afterwards.
    DB::User().AdFree = true;
    settle();
    release();
    EXPECT_EQ(serverSave()["User"]["rateCount"], 2);
    EXPECT_EQ(serverSave()["User"]["adFree"], true);
    EXPECT_EQ(storedQueue(userId, "User"), "[]");
}

TEST_F(UploadTest, GemsGoToTheServerFirst) {
    bool granted = false;
    // The server handles the post but its answer is kept back, so its count is already 110 while
    // the device must still show 100 and withhold the callback.
    traffic().script({.path = "/data", .hold = true, .afterHandling = true});
    DB::User().changeItem(Gems, 10, "test", [&] { granted = true; });
    settle();
    EXPECT_EQ(DB::User().getItem(Gems), 100);
    EXPECT_FALSE(granted);
    release();
    EXPECT_TRUE(granted);
    EXPECT_EQ(device().getInt("User.items.Gems"), 110);
    EXPECT_THAT(posts(), ElementsAre(R"({"User.items.Gems":110})"));

    bool failed = false;
    game.server().stop();
    // A mixed change stands or falls as a whole: when the gems cannot be confirmed, the 5 gold are
    // not given either.
    DB::User().changeItems({{Gold, 5}, {Gems, 10}}, "test", {}, true, [&] { failed = true; });
    settle();
    EXPECT_TRUE(failed);
    EXPECT_EQ(DB::User().getItem(Gems), 110);
    EXPECT_EQ(DB::User().getItem(Gold), 300);
}

TEST_F(UploadTest, TheServerEndsWithTheTrueGemsWhenChangesOverlap) {
    // A loss followed at once by a gain: 100 - 30 + 10 = 80.
    DB::User().changeItem(Gems, -30);
    DB::User().changeItem(Gems, 10);
    settle();
    EXPECT_EQ(serverCount("Gems"), 80);

    // The second gain starts before the first is confirmed. Totals both reckoned from 80 would end
    // at 90 or 85 instead of 95.
    DB::User().changeItem(Gems, 10);
    DB::User().changeItem(Gems, 5);
    settle();
    EXPECT_EQ(DB::User().getItem(Gems), 95);
    EXPECT_EQ(serverCount("Gems"), 95);
}

TEST_F(UploadTest, AReReadKeepsTheLowerGemsAndTheDevicesOtherCounts) {
    struct Case {
        const char* serverItems;
        bool force;
        // For the server, -1 means that gems are not checked, but that gold is missing from its
        // items.
        int gems, gold, serverGems, serverGold;
    };
    // Each case starts with 500 gems and 250 gold on the device. Unforced, the lower gems win (60
    // against 500 gives 60, 900 gives 500) and the device's gold is sent back to the server.
    // Forced, the server's counts win. Missing gems leave the 500 alone, and a count that is no
    // number changes nothing, on either side, even when forced.
    for (const Case& test :
         {Case{R"({"Gems":60,"Gold":1})", false, 60, 250, 60, 250},
          Case{R"({"Gems":900,"Gold":900})", false, 500, 250, 500, 250},
          Case{R"({"Gems":900,"Gold":1})", true, 900, 1, 900, 1}, Case{R"({"Gold":250})", false, 500, 250, -1, 250},
          Case{R"({"Gems":"many"})", true, 500, 250, -1, -1}}) {
        SCOPED_TRACE(test.serverItems);
        DB::User()._SetItemOnlyLocal(Gems, 500);
        DB::User()._SetItemOnlyLocal(Gold, 250);
        changeServerSave({{"User.items", Json::parse(test.serverItems)}});
        const auto updates = countEvents(EEventName::UpdateUserItems);
        DBUtils::SyncServerData(test.force, true);
        settle();
        // One event per read, including the read whose items are unusable.
        EXPECT_EQ(*updates, 1);
        EXPECT_EQ(DB::User().getItem(Gems), test.gems);
        EXPECT_EQ(device().getInt("User.items.Gems"), test.gems);
        EXPECT_EQ(device().getInt("User.items.Gold"), test.gold);
        // None of the server's items list energy, and a missing kind must not be taken for zero.
        EXPECT_EQ(device().getInt("User.items.Energy"), 100);
        const Json items = serverSave()["User"]["items"];
        if (test.serverGems >= 0) {
            EXPECT_EQ(items["Gems"], test.serverGems);
        }
        EXPECT_EQ(items.value("Gold", -1), test.serverGold);
    }
}

TEST_F(UploadTest, AReReadUndoesNothingThatTheServerHadNotSeen) {
    DB::Products().addDeskCache(Main, 1001, 2);
    settle();
    changeServerSave({{"Products.saveDeskCache.battleCopy1", {5}}});

    DB::Products().clearDeskCache(Main);
    // The server reads out its save at once, but the answer arrives only after the changes below,
    // and is out of date by then.
    traffic().script({.path = "/data", .method = "GET", .hold = true, .afterHandling = true});
    DBUtils::SyncServerData(false, false);
    settle();
    DB::User().changeItem(Gold, -100);
    DB::User().changeItem(Gems, 10);
    settle();
    release();

    // The cleared cache stays empty although the server was sent its entry 1001 earlier, while the
    // other board's 5, new to the device, is taken over.
    EXPECT_THAT(DB::Products().getDeskCache(Main), testing::IsEmpty());
    EXPECT_THAT(DB::Products().getDeskCache(BattleType::battleCopy1), ElementsAre(5));
    EXPECT_EQ(DB::User().getItem(Gold), 200);
    // The outdated answer has the lower gems, yet the 10 gained during the read are kept.
    EXPECT_EQ(DB::User().getItem(Gems), 110);
}

TEST_F(UploadTest, AFailedReReadIsRepeatedAsOftenAsAsked) {
    traffic().script({.path = "/data", .reply = ServerReply{500}});
    std::vector<bool> outcomes;
    DBUtils::SyncServerData(true, false, 2, [&](bool success) { outcomes.push_back(success); });
    settle();
    EXPECT_THAT(outcomes, ElementsAre(false));
    // The first try and the 2 repeats asked for make 3, with a single report of failure after the
    // last.
    ASSERT_EQ(traffic().requests("/data", "GET").size(), 3u);
    EXPECT_EQ(traffic().requests("/data").at(0).target, "/data?fields=User.items,Products.saveDeskCache");
}

}  // namespace
