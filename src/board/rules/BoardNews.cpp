/*
 * Packs what happened into a `BoardNews` and emits it on the event bus; the overloads differ only
 * in which fields they fill, and the rest keep their defaults.
 */
#include "board/rules/BoardNews.h"

#include "board/items/Product.h"
#include "framework/events/EEvent.h"

void BoardNews::raise(const BoardNews& news) {
    EEvent::ins().Emit(EEventName::OnBoardNews, news);
}

void BoardNews::raise(Kind kind, Vec2 position, MyItemType item, int count) {
    EEvent::ins().Emit(EEventName::OnBoardNews, BoardNews{kind, position, item, count});
}

// The board is taken from the product, so callers needn't pass it.
void BoardNews::raiseFor(Kind kind, Product& product, int count) {
    EEvent::ins().Emit(EEventName::OnBoardNews,
                       BoardNews{.kind = kind, .count = count, .product = Ref(&product), .board = product.battle});
}

void BoardNews::raiseFor(Kind kind, const Ref<GBattle>& board, int count) {
    EEvent::ins().Emit(EEventName::OnBoardNews, BoardNews{.kind = kind, .count = count, .board = board});
}
