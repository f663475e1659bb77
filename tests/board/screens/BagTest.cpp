/*
 * Plays the bag through the real screens: items are dragged onto its button, taken out by tapping,
 * and slots are bought with gems. Where an item is counts as its ProductPutState, so the tests
 * compare how many items are in the bag, on the map or in reissue before and after each action.
 * Slots come from the stored BagSlot plus five lent by the pass, and several tests set these
 * directly in the data to reach a full or overfull bag quickly.
 */
#include "ScreensFixture.h"
#include "board/screens/bag/Bag.h"
#include "board/screens/bag/BagScroll.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/board/Battle.h"
#include "framework/events/EEvent.h"

namespace {

constexpr int bread = 1007;
constexpr int generator = 223;
constexpr ProductPutState inBag = ProductPutState::Bag;
constexpr ProductPutState onMap = ProductPutState::Map;

class BagTest : public ScreensFixture {
protected:
    // Puts the item on a tile and drags it to the bag button, with waits so that the placing and
    // then the drop can play out. A full bag leaves the item on the map, so callers check the
    // count themselves.
    void dropOnBag(int id) {
        player.placeProduct(id, 4, 3);
        game.wait(0.6);
        player.drag(player.tile(4, 3), player.pointOf("bagBtn"));
        game.wait(0.4);
    }
};

// Each row prints as its kind (P for the pass, H for the first row, - for further ones), its cell
// count and a plus if it can be bought from. The count includes the cell that offers the purchase:
// three slots bought give H4+, and five fill the first row and push that cell to a row of its own,
// -1+. Ten creator slots leave no such cell.
TEST_F(BagTest, RowsFollowThePassAndTheSlotsBought) {
    start(4);
    struct Case {
        BagType kind;
        bool hasPass;
        int bought;
        std::string rows;
    };
    for (const Case& c : std::vector<Case>{{BagType::Common, false, 0, "P5 H1+ "},
                                           {BagType::Common, false, 5, "P5 H5 -1+ "},
                                           {BagType::Common, true, 3, "P5 H4+ "},
                                           {BagType::Creator, true, 4, "H5+ "},
                                           {BagType::Creator, false, 10, "H5 -5 "}}) {
        // Cleared for each case, because a pass bought in one would otherwise carry over into the
        // next.
        DB::Pass().BuyRecord.Clear();
        if (c.hasPass) DB::Pass().setBuy();
        DB::Battle().BagSlot = c.bought;
        DB::Battle().BagCreatorSlot = c.bought;
        std::string rows;
        for (const BagModel& row : BagModel::rowsOf(c.kind, {})) {
            rows += fmt::format("{}{}{} ", "PH-"[static_cast<int>(row.type)], row.slotCount, row.canBuy ? "+" : "");
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(BagTest, ItemsGoInByDraggingAndComeOutByTapping) {
    start(3);
    // The bag button is absent at level 3 and is there once the level is 4.
    EXPECT_FALSE(player.sees("bagBtn"));
    player.setLevel(4);
    dismissPops();
    dropOnBag(bread);
    dropOnBag(generator);
    ASSERT_EQ(count(bread, inBag), 1);

    player.tap("bagBtn");
    player.tap("Bag/Creator");
    player.tap("Bag/firstRow/item0/take");
    EXPECT_EQ(count(generator, onMap), 1);
    player.tap("Bag/Common");
    player.tap("Bag/firstRow/item0/take");
    player.tap("Bag/closeBtn");
    // Counted again after closing, so that an item taken out is neither put back nor doubled as
    // the bag goes away.
    game.wait(1);
    EXPECT_EQ(count(bread, onMap), 1);
    EXPECT_EQ(count(generator, onMap), 1);
}

TEST_F(BagTest, AFullBagRefusesUntilASlotIsBought) {
    start(4);
    // A new player's bag holds four, so four breads fill it and the fifth stays on the map.
    stow(bread, 4);
    dropOnBag(bread);
    EXPECT_TRUE(player.reads("The board is full"));
    EXPECT_EQ(count(bread, onMap), 1);

    DB::User().changeItem(MyItemType::BagExtraSlot, 2);
    player.setItem(MyItemType::Gems, 24);
    player.tap("bagBtn");
    player.waitFor("Bag/buy");
    EXPECT_EQ(player.textOf("Bag/buy/_price"), "10") << "gifted slots must not raise the price";
    player.tap("Bag/buy");
    EXPECT_EQ(player.textOf("Bag/buy/_price"), "15");
    // The first purchase leaves 24 - 10 = 14 gems, one short of the new price of 15, so this tap
    // buys nothing. The slots end at 4 + 2 gifted + 1 bought = 7.
    player.tap("Bag/buy");
    EXPECT_EQ(owned(MyItemType::Gems), 14);
    EXPECT_EQ(DB::Battle().BagSlot.Get(), 7);
}

TEST_F(BagTest, NoWayOfScrollingOrClosingLosesAnItem) {
    start(4);
    DB::Battle().BagSlot = 30;
    stow(bread, 30);
    stow(generator, 2, ProductPutState::BagReissue);
    // Three ways for the bag to go: the back key, a forced close, and its node destroyed from
    // under it. Each is tried on two tabs, six rounds in all.
    const std::vector<std::function<void(Ref<Bag>)>> endings{[this](Ref<Bag>) { player.back(); },
                                                             [](Ref<Bag> bag) { bag->ForceClose(); },
                                                             [](Ref<Bag> bag) { bag->node()->destroy(); }};
    for (const char* tab : {"Bag/Common", "Bag/ReCreator"}) {
        for (const auto& end : endings) {
            const Ref<Bag> bag = GUIManager::addPop<Bag>();
            bag->setHolder(&board());
            game.wait(0.6);
            player.wheel(player.pointOf("Bag/slots"), -20);
            player.tap(tab);
            // Comes right after the wheel and the tab change, with no wait between, so the bag is
            // ended while it may still be moving its cells.
            end(bag);
            game.wait(0.6);
            ASSERT_FALSE(bag);
            ASSERT_EQ(count(bread, inBag), 30);
            ASSERT_EQ(count(generator, ProductPutState::BagReissue), 2);
        }
    }
}

TEST_F(BagTest, ThePassLendsFiveSlotsAndItsEndMovesTheSurplusOut) {
    start(4);
    player.tap("bagBtn");
    EXPECT_TRUE(player.waitFor("Bag/passRow/lock"));
    DB::Pass().setBuy();
    // The pass was written straight to the data, so the test itself sends the event on which the
    // open bag redraws.
    EEvent::ins().Emit(EEventName::OnBagRefresh);
    game.wait(0.3);
    EXPECT_FALSE(player.sees("Bag/passRow/lock"));
    player.tap("Bag/closeBtn");
    stow(bread, 6);

    // Six breads fit only while the pass adds its five slots. After the restart four stay and 6 -
    // 4 = 2 come out, to the map or, failing that, the desk, hence the sum.
    DB::Pass().BuyRecord.Clear();
    game.restart();
    player.waitFor("BagAutoOutHint");
    EXPECT_EQ(count(bread, inBag), 4);
    EXPECT_EQ(count(bread, onMap) + count(bread, ProductPutState::Desk), 2);
    EXPECT_TRUE(player.reads("x2"));
}

// A reissued generator has its own place, BagReissue, apart from the ordinary bag. The red mark
// lasts until it has been taken out to the map.
TEST_F(BagTest, AReissuedGeneratorWaitsOnTheThirdTab) {
    start(4);
    stow(generator, 1, ProductPutState::BagReissue);
    game.restart();
    dismissPops();
    EXPECT_TRUE(player.sees("bagBtn/red"));

    player.tap("bagBtn");
    player.tap("Bag/ReCreator");
    player.tap("Bag/returned/take");
    game.wait(0.2);
    EXPECT_EQ(count(generator, onMap), 1);
    EXPECT_FALSE(player.sees("Bag/ReCreator/red"));
}

}  // namespace
