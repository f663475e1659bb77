/*
 * Writes the player's balance of one item kind on a text, counting towards a new value when
 * `needAnim` is set. Logins and general item updates skip the counting and show the saved balance
 * at once.
 */
#include "economy/counters/ItemCountText.h"

#include "data/DB.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/motion/TweenMgr.h"
#include "platform/core/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

COMPONENT(ItemCountText);

void ItemCountText::start() {
    valueTxt = self().get<Text>();
    if (isFormatStr) formatStr = valueTxt->text();
    showBalance();
    DB::User().onChangeItemAdd({this, &ItemCountText::onChangeItem});
    EEvent::ins().On(EEventName::UpdateUserItems, {this, &ItemCountText::showBalance});
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &ItemCountText::showBalance});
}

void ItemCountText::onChangeItem(MyItemType kind, int all, int, const std::string&) {
    constexpr double countingSeconds = 1;
    if (kind != tp) return;
    if (!needAnim) return showBalance();
    counting.kill();
    counting = TweenMgr::NumberTo(countingSeconds, oldGold, all, {this, &ItemCountText::show}, this)
                   .onComplete({this, [this, all] { show(all); }});
    // Set to the target at once, so a change during the counting starts from there: 100 to 150,
    // then 150 to 170.
    oldGold = all;
}

void ItemCountText::showBalance() {
    counting.kill();
    oldGold = DB::User().getItem(tp);
    show(oldGold);
}

void ItemCountText::show(int value) {
    // 10'000 itself is still written in full, while 12'500 becomes 12.5k.
    constexpr int longestInFull = 10'000;
    valueTxt->setText(formatStr +
                      (value > longestInFull ? formatNumber(value / 1000.0, "f1") + "k" : std::to_string(value)));
}
