#include "board/rules/BoardNews.h"

#include "framework/events/EEvent.h"

void BoardNews::raise(Kind kind, Vec2 position, MyItemType item, int count) {
    EEvent::ins().Emit(EEventName::OnBoardNews, BoardNews{kind, position, item, count});
}
