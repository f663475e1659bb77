/*
 * Checks how rooms are opened, finished step by step and stored, using small tables in place of
 * the game's. Finishing a step opens the one its row leads to, and a room without a further step
 * is done, after which the next room can be entered. The tests act on the live room data and then
 * read them back from the server or after a restart.
 */
#include "SaveFixture.h"
#include "data/player/Ancient.h"
#include "support/TestTables.h"

using testing::ElementsAre;

namespace {

constexpr BattleType Main = BattleType::battle;

// Two rooms of two steps each.
class RoomSaveTest : public SaveTest {
protected:
    // The constructor runs before SetUp, so the tables are in place when open() starts the game.
    RoomSaveTest() {
        TestTables::replace("cf_ancients",
                            R"([{"id": 1, "maxGroup": 1, "maxStep": 1}, {"id": 2, "maxGroup": 1, "maxStep": 1}])");
        // nextGroup names the group that opens next, and -1 ends the room.
        TestTables::replace("cf_ancient_step", R"([
            {"ancientId": 1, "step": 0, "group": 0, "nextGroup": 1, "selectDecorateList": "10000"},
            {"ancientId": 1, "step": 1, "group": 1, "nextGroup": -1, "selectDecorateList": "10100|10101"},
            {"ancientId": 2, "step": 0, "group": 0, "nextGroup": 1, "selectDecorateList": "20000"},
            {"ancientId": 2, "step": 1, "group": 1, "nextGroup": -1, "selectDecorateList": "20100"}])");
        TestTables::replace("cf_ancient_decorate", R"({"10100": {"decorateID": 10100, "unlockType": 2}})");
    }
};

TEST_F(RoomSaveTest, TheCurrentRoomStaysAmongTheBoardsRooms) {
    EXPECT_EQ(DB::Ancient().getCurId(Main), 1);
    // There is no room 9, so the last one, 2, is current. A board without rooms gives 0 and cannot
    // be chosen.
    DB::Ancient().SaveCurAncientId.Set(Main, 9);
    EXPECT_EQ(DB::Ancient().getCurId(Main), 2);
    EXPECT_EQ(DB::Ancient().getCurId(BattleType::battleCopy1), 0);
    EXPECT_FALSE(DB::Ancient().setCurBattleType(BattleType::battleCopy1));
    EXPECT_EQ(DB::Ancient().getOneData(Main, 3), nullptr);
    // Room 2 has not been opened, so its data are made anew for each call and are not shared.
    EXPECT_NE(DB::Ancient().getOneData(Main, 2), DB::Ancient().getOneData(Main, 2));
}

TEST_F(RoomSaveTest, OnlyTheOpenStepItselfCanBeFinished) {
    loginAsGuest();
    const auto room = DB::Ancient().getNewestData(Main);
    // An equal copy is not enough: the step has to be the very object held in openSteps.
    DB::Ancient().setStepFinish(std::make_shared<AncientStepData>(*room->openSteps.at(0)));
    EXPECT_TRUE(room->finishSteps.empty());

    DB::Ancient().setStepFinish(room->openSteps.at(0));
    // The same expression now means step 1, which took the place of step 0 when that was finished.
    DB::Ancient().setStepFinish(room->openSteps.at(0));
    settle();
    EXPECT_EQ(serverSave()["Ancient"]["saveAncientData"]["battle"]["s1"]["finishSteps"], Json::array({0, 1}));

    restart();
    EXPECT_EQ(DB::Ancient().getFinishRoomCount(), 1);
    DB::Ancient().CheckEnterNewAncient();
    EXPECT_EQ(DB::Ancient().getCurId(Main), 2);
    EXPECT_EQ(DB::Ancient().GMFinishAllRoom(), "finish room: 2");
    EXPECT_THAT(DB::Ancient().getOneData(Main, 2)->finishSteps, ElementsAre(0, 1));
}

TEST_F(RoomSaveTest, StepsBuiltBeforeThereWereChoicesGetTheFirstDecoration) {
    device().setString("Ancient.saveAncientKey", R"({"s1":0})");
    device().setString("Ancient.saveAncientData.battle.s1", R"({"ancientId":1,"finishSteps":[1]})");
    restart();
    DB::Ancient().CompatibilityDecorateData();
    restart();
    const auto room = DB::Ancient().getOneData(Main, 1);
    // Step 0 gets its entry too, although the saved list names only step 1. Index 0 of 10100|10101
    // unlocks 10100, while 10000 has no decoration row and is not listed.
    EXPECT_EQ(toJsonText(room->selectDecorateDict), R"({"1":0,"0":0})");
    EXPECT_THAT(room->unlockDecorateIDList, ElementsAre(10100));
}

}  // namespace
