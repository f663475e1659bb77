#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/board/Products.h"
#include "data/player/Account.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "lab/play/Player.h"
#include "support/BareTest.h"

namespace {

using SavedGameTest = BareTest;

bool isSaved(int productId) {
    return std::ranges::any_of(DB::Products().getDatasWithCommon(BattleType::battle, false),
                               [&](const auto& item) { return item->id == productId; });
}

TEST_F(SavedGameTest, TheLiveBoardDoesNotWriteADeletedAccountBack) {
    constexpr int LateItem = 1010;
    Player player(game);
    player.startSeasoned(3);
    ASSERT_TRUE(game.waitUntil([] { return DB::Account().IsLogin(); }));
    player.placeProduct(LateItem, 4, 3);
    game.restart();
    ASSERT_TRUE(isSaved(LateItem));

    player.placeProduct(LateItem, 4, 2);
    DataCenterLoginMgr::I().SignOut();
    game.wait(4);
    game.restart();
    EXPECT_FALSE(DB::Products().isEmpty(BattleType::battle));
    EXPECT_FALSE(isSaved(LateItem));
    EXPECT_EQ(DB::User().Level, 1);
    EXPECT_EQ(DB::Track().OpenAppCount, 3);
}

}  // namespace
