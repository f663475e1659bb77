/*
 * At start, hides itself unless the board above it has its type.
 */
#include "board/live/BattleImageFit.h"

#include "board/live/GBattle.h"

COMPONENT(BattleImageFit);

void BattleImageFit::start() {
    const Ref<GBattle> board = self().getInParents<GBattle>();
    setActive(board && board->battleType() == battleType);
}
