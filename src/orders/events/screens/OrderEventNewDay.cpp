/*
 * Greets a new order day and names the event that is near. show merely stores the news and setup
 * draws it, so show must come first, or the dialog greets the day that is saved at that moment.
 * Closing starts the orders of the new day and then tells the daily tasks.
 */
#include "orders/events/screens/OrderEventNewDay.h"

#include "activities/tasks/DailyTaskManager.h"
#include "board/live/GBattle.h"
#include "config/rows/OrderRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/OrderEvent.h"
#include "framework/language/LanguageExtend.h"
#include "orders/OrderManager.h"
#include "orders/events/OrderEventUtils.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

COMPONENT(OrderEventNewDay);

void OrderEventNewDay::show(const OrderEventNews& dayNews) {
    news = dayNews;
}

void OrderEventNewDay::setup() {
    const OrderEventNews day = news.value_or(OrderEventNews{.kind = OrderEventNews::Kind::NewDay,
                                                            .eventId = DB::OrderEvent().NextEventId,
                                                            .day = DB::Order().GetDay(BattleType::battle),
                                                            .daysLeft = DB::OrderEvent().DayCd});
    // The label's own text is the pattern that the day number is put into.
    dayTxt->setText(formatText(dayTxt->text(), day.day));
    figure->play("DAY2-in", false);
    figure->queue("DAY2-loop", true);

    const int daysLeft = day.daysLeft;
    // With 3 days left the text with the countdown shows, with 0 the one for today, and with -1
    // neither.
    orderEventPreTxt->setActive(daysLeft > 0);
    orderEventPre0Txt->setActive(daysLeft == 0);
    self().setState("today", daysLeft == 0);
    // Without a planned event there is no row to look up, and getEventCfg would log an error and
    // name the table's first event.
    if (daysLeft < 0) return;
    const cfbt_orderEvent& event = OrderEventUtils::getEventCfg(day.eventId);
    LanguageExtend::SetLang(orderEventPreTxt, event.desc, daysLeft);
    LanguageExtend::SetLang(orderEventPre0Txt, event.name);
}

void OrderEventNewDay::close() {
    // A second call would set up the orders and end the day twice.
    if (isClosing) return;
    BasePop::close();
    if (const Ref<GBattle> board = GBattle::ActiveBattle()) board->orderManager()->orderInit(true, 0, false);
    DailyTaskManager::ins().EndedCurrentDay();
}
