#include "board/rules/BoardNews.h"

#include "framework/events/EEvent.h"

void BoardNews::raise(Kind kind, Vec2 position) {
    EEvent::ins().Emit(EEventName::OnBoardNews, BoardNews{kind, position});
}
