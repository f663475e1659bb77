#include "lab/autoplay/Regular.h"

#include "board/BoardTest.h"
#include "board/items/Desk.h"

namespace {

class RegularTest : public BoardTest {
protected:
    // The board full of items that merge no further, but for `free` tiles, and no energy to tap the basket.
    void crowd(int free) {
        start();
        for (const auto& tile : board().mapManager()->tiles()) {
            if (!tile->isEmpty()) continue;
            if (free > 0) {
                --free;
            } else {
                board().productManager()->createOriginalMap(item::wheat + 9, tile);
            }
        }
        DB::User().changeItem(MyItemType::Energy, -energy());
    }

    // Plays until the desk is empty or the player leaves.
    void play() {
        Regular regular(game, player, 1);
        regular.beginVisit();
        for (int deeds = 0; deeds < 40 && !board().desk().products().empty() && regular.act(); ++deeds) {
        }
    }
};

TEST_F(RegularTest, MakesRoomToUnpackTheDesk) {
    crowd(2);
    give(item::egg, ProductPutState::Desk);
    play();
    EXPECT_EQ(count(item::egg, ProductPutState::Desk), 0);
    EXPECT_EQ(count(item::egg), 1);
}

}  // namespace
