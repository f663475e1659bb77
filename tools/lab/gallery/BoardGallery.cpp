/*
 * Registers pictures of the merge board itself. Most entries go through stageBoard, which puts a
 * fixed set of items on the board of the running game and closes the dialogs; they then tap a tile
 * or start effects over it. Those taps name tiles by row and column, so moving an item in
 * stageBoard changes what other entries show. BoardCards and BoardTower skip the staging and
 * switch to another board with GBattle::init before they place anything.
 */
#include "board/grid/MapManager.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "board/screens/hud/BattleEffect.h"
#include "board/screens/hud/WordFly.h"
#include "board/views/ViewProduct.h"
#include "config/ConfigLoader.h"
#include "config/DataCfg.h"
#include "data/modules/board/Battle.h"
#include "data/records/ProductData.h"
#include "enums/MyItemType.h"
#include "lab/gallery/Gallery.h"
#include "shell/ui/BaseScene.h"

namespace {

constexpr int basket = 103;

// Tiles are given in canvas units, while the effects below are placed in world units, hence the
// division.
Vec2 over(const Player& player, int row, int column) {
    return player.tile(row, column) / canvasUnitsPerWorldUnit;
}

// A board some days into the game, with an item of every kind in its middle rows, and none of the dialogs that its
// level brings (such as the day's event) over it.
void stageBoard(HeadlessGame& game, Player& player) {
    player.setLevel(5);
    const int rows[][5] = {{1001, 1003, 0, 1043, 1084},
                           {basket, 1005, 1006, 0, 123},
                           {261, 0, 1024, 10021, 241},
                           {15, 21, 0, 20061, 3500001},
                           {20201, 1063, 900004, 0, 10001}};
    // Array indices count from 0 and the board's tiles from 1, and the items start at row 2:
    // rows[1][0], the basket, lands on tile (3, 1).
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) player.placeProduct(rows[row][column], row + 2, column + 1);
    }
    // This bubble and the next take tiles (3, 4) and (5, 3), which are zeros in the table above.
    player.placeProduct(1004, 3, 4, ProductState::Bubble);
    player.placeProduct(1044, 5, 3, ProductState::BubbleAd);
    player.placeProduct(1022, 1, 2, ProductState::Cobweb);
    for (const int id : {20001, 11}) {
        GBattle::ActiveBattle()->productManager()->createOriginalRecover(id, nullptr, ProductState::Open,
                                                                         ProductPutState::Desk);
    }
    // The dialogs need time to open before closePops can find them.
    game.wait(1);
    player.closePops();
}

void select(HeadlessGame& game, Player& player, int row, int column) {
    stageBoard(game, player);
    player.tap(player.tile(row, column));
}

}  // namespace

GALLERY(BoardNew) {}

GALLERY(BoardSell) {
    select(game, player, 3, 3);
}

GALLERY(BoardUndo) {
    stageBoard(game, player);
    // The item is tapped first, so that the sale has a selected item to act on.
    player.tap(player.tile(3, 3));
    player.tap("sell");
}

GALLERY(BoardMaterials) {
    select(game, player, 4, 1);
}

GALLERY(BoardChest) {
    select(game, player, 4, 4);
}

GALLERY(BoardBubble) {
    select(game, player, 3, 4);
}

GALLERY(BoardAdBubble) {
    select(game, player, 5, 3);
}

GALLERY(BoardCobweb) {
    select(game, player, 1, 2);
}

GALLERY(BoardRecharging) {
    stageBoard(game, player);
    // A reference, so that the two writes below reach the item's own record; they come before the
    // taps, which are to meet these counts.
    ProductCreatorData& charges = *player.placeProduct(163, 3, 1)->data()->pcDatas.at(0);
    charges.shopCount = 1;
    charges.runTimes = 40;
    for (int taps = 0; taps < 3; ++taps) player.tap(player.tile(3, 1));
}

GALLERY(BoardCards) {
    GBattle::init(BattleType::battleCopy21, BaseScene::canvasTrans());
    int column = 1;
    for (const int card : {6001, 6021, 6102, 6043, 5221}) {
        DB::Battle().addUnlockProduct(card);
        player.placeProduct(card, 4, column++);
    }
    game.wait(0.5);
    // The cards fill columns 1 to 5 in the order listed, so this taps the third, 6102.
    player.tap(player.tile(4, 3));
}

// The tower's boards are not in the shipped list of boards.
GALLERY(BoardTower) {
    // The substitute ignores its arguments and answers every request with these two rows, so it
    // stays in place for one reload only.
    ConfigLoader::setSource([](const std::string&, const std::string&) {
        return R"({"0": {"battlePropertyType": 1}, "201": {"id": 201, "battleType": 201, "battlePropertyType": 3}})";
    });
    DataCfg::reload("cfbt_battleArea");
    ConfigLoader::setSource({});
    GBattle::init(BattleType::tower201, BaseScene::canvasTrans());
    for (int column = 1; column < 6; ++column) player.placeProduct(1000 + column, 2, column);
    player.placeProduct(basket, 4, 3);
}

// Those that end by themselves are started so as to be caught in the picture.
GALLERY(BoardEffects) {
    stageBoard(game, player);
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    BattleEffect::playCanMergeEff(over(player, 2, 1));
    BattleEffect::playBagEff(player.at("bagBtn")->worldPosition());
    BattleUtils::load("Merge_Clock_trail_eff", battle->rootTrans())->setWorldPosition(over(player, 4, 2));
    battle->productManager()->GetProduct(basket)->view()->playSpeedupEff();

    const auto goOff = [&player] {
        BattleEffect::playMergeEff(over(player, 2, 4));
        BattleEffect::playDisappearErr(over(player, 6, 4));
        BattleEffect::playKnife_eff(over(player, 7, 1));
        BattleEffect::playBox_eff(over(player, 4, 4));
        BattleEffect::playHammer_eff(over(player, 7, 5));
        BattleEffect::playBlockDestroy_eff(over(player, 6, 1), 1);
    };
    // The gallery takes its picture 1 second after the body ends, so these effects are then about
    // 0.15 seconds old. The callback runs after this function has returned; the player it refers
    // to belongs to the gallery and lives until the shot is done.
    tween::sequence(battle).appendInterval(0.85f).appendCallback(goOff);
    WordFly::showGetItem(MyItemType::Gold, 12, over(player, 1, 0));
    WordFly::showBoardFull(over(player, 1, 6));
    WordFly::showLocked(over(player, 8, 3));
    WordFly::showSpeedTime(over(player, 5, 6), "-10m");
}
