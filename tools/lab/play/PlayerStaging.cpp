/*
 * Puts a running game into a wanted state by writing to its data and managers instead of touching
 * the screen, then lets frames pass so that the game can react before the caller goes on.
 */
#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "lab/play/Player.h"
#include "lab/play/Stage.h"
#include "shell/ui/BasePop.h"
#include "shell/ui/GUIManager.h"

Vec2 Player::tile(int row, int column) const {
    return GBattle::ActiveBattle()->mapManager()->getTile(row, column)->node()->canvasRect().center();
}

void Player::setLevel(int level) {
    // The level is in place before the event, so listeners find the new one.
    DB::User().Level = level;
    EEvent::ins().Emit(EEventName::LevelUp);
    game.frames();
}

void Player::closePops() {
    GUIManager::RemoveAllAutoPop();
    while (!GUIManager::popIsEmpty()) GUIManager::popLayers().back()->ForceClose();
    game.frames(2);
}

void Player::setItem(MyItemType kind, int count) {
    auto& user = DB::User();
    // Worked out before the old count is overwritten: going from 5 to 3 notifies -2.
    const int change = count - user.getItem(kind);
    user._SetItem(kind, count);
    user.changeItemNotify(kind, change);
    game.frames();
}

Ref<Product> Player::placeProduct(int id, int row, int column, ProductState state) {
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    const Ref<MapTile> place = battle->mapManager()->getTile(row, column);
    if (place->product) battle->productManager()->removeProduct(*place->product, true);
    // Id 0 returns null, with the tile cleared above.
    const Ref<Product> product = id == 0 ? nullptr : battle->productManager()->createOriginalMap(id, place, state);
    game.frames();
    return product;
}
