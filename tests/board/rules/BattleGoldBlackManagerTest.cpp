#include "board/BoardTest.h"
#include "board/rules/BattleGoldBlackManager.h"
#include "shell/ui/BaseScene.h"

using BattleGoldBlackManagerTest = BoardTest;

// Qualities below the lower card's are out, those from it up to the higher one's gain their extra weight, and those
// above keep their base weight. Only a gold-black board makes cards at all.
TEST_F(BattleGoldBlackManagerTest, AMergedCardIsNeverWorseThanTheLowerOfTheTwo) {
    TestTables::patch("cfbt_battleAreaGoldBlack", R"({"21": {"cardByTapProbability": 100,
                                                           "cardMergeWeightBase": "0,9|1,0|2,0|3,1",
                                                           "cardMergeWeightAdd": "0,5|1,1|2,1|3,5"}})");
    start();
    std::vector<ProductBornData> picks{{item::wheat, ProductState::Open, false}};
    EXPECT_FALSE(board().battleGoldBlackManager()->popDataCheck(picks));

    GBattle::init(BattleType::battleCopy21, BaseScene::canvasTrans());
    game.wait(0.5);
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) drawn.insert(board().battleGoldBlackManager()->getColorCardMergeQuality(2, 1));
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}
