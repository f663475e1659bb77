/*
 * Keeps the waiting items and raises news when one comes or goes; the list changes first, so
 * listeners already find the new queue.
 */
#include "board/items/Desk.h"

#include "board/items/Product.h"
#include "board/rules/BoardNews.h"
#include "services/analytics/LogEvent.h"

void Desk::add(Product& product) {
    queue.emplace_back(&product);
    BoardNews::raiseFor(BoardNews::Kind::OnDesk, product);
}

void Desk::remove(Product& product, bool immediately) {
    if (std::erase(queue, &product) == 0) return;
    BoardNews::raiseFor(BoardNews::Kind::OffDesk, product, immediately ? 1 : 0);
    LogEvent::ins().RewardPop_Click(static_cast<int>(queue.size()));
}
