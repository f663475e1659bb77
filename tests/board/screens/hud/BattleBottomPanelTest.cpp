/*
 * Checks that the bag button and its hint stay hidden below the level set in the constants, 3
 * here, and that from then on exactly one of two eggs plays the hint's motion. The motion is read
 * from the animator on the product's icon, where an empty name means that nothing plays.
 */
#include "board/BoardTest.h"
#include "board/screens/hud/BattleBottomPanel.h"
#include "board/views/ViewProduct.h"
#include "platform/animation/Animator.h"

using namespace item;
using BattleBottomPanelTest = BoardTest;

namespace {

std::string_view motionOf(const Product& item) {
    return item.view()->node()->get<Animator>("icon")->playing();
}

}  // namespace

TEST_F(BattleBottomPanelTest, TheBagAndItsHintWaitForTheirLevel) {
    TestTables::setConstants(R"({"bagOpenLevel": 3})");
    start();
    const Ref<Product> egg1 = put(egg, 0, 0), egg2 = put(egg, 0, 2);
    BattleBottomPanel& panel = *board().battleBottomPanel();
    panel.setBagAnim(true);
    EXPECT_FALSE(player.sees("bagBtn") || player.sees("bagAnim"));
    EXPECT_TRUE(motionOf(*egg1).empty() && motionOf(*egg2).empty());

    player.setLevel(3);
    EXPECT_TRUE(player.sees("bagBtn"));
    panel.setBagAnim(true);
    // Either egg may be picked, so the test follows whichever one moves.
    const Ref<Product> breathing = motionOf(*egg1) == "ProductBag" ? egg1 : egg2;
    panel.setBagAnim(true);
    EXPECT_EQ(motionOf(*breathing), "ProductBag") << "the first item goes on breathing";
    EXPECT_TRUE(motionOf(*egg1).empty() != motionOf(*egg2).empty());
    panel.setBagAnim(false);
    EXPECT_TRUE(motionOf(*breathing).empty() && !player.sees("bagAnim"));
}
