/*
 * Subscribes to the chance news event and turns news of shown rewards into a reward popup, passing
 * on the callback that news carries.
 */
#include "chance/screens/ChanceNewsShow.h"

#include "chance/ChanceNews.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/events/EEvent.h"

void ChanceNewsShow::listen() {
    EEvent::ins().On(EEventName::OnChanceNews, [](const ChanceNews& news) { show(news); });
}

void ChanceNewsShow::show(const ChanceNews& news) {
    switch (news.kind) {
        case ChanceNews::Kind::RewardsShown:
            RewardPop::tryShow(news.rewards, news.tag, {}, true, {}, news.closed);
            return;
    }
}
