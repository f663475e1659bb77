/*
 * Turns economy news from the event bus into something visible: a notice for an advert that is not
 * ready, or icons that fly from the place the news names.
 */
#include "economy/screens/EconomyNewsShow.h"

#include "economy/EconomyNews.h"
#include "economy/rewards/screens/RewardFly.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "shell/dialogs/PopOk.h"
#include "shell/ui/GUIManager.h"

namespace {

// Counters that the store's goods fly to are smaller than the goods' pictures in it.
constexpr float boughtItemScale = 0.7f;

// Sends off one flight for each entry of the news. Anything but a product goes through ItemFly and
// is shrunk; a single product uses ProductFly, and other counts, such as 3 of one product, use
// ProductFlyCount.
void flyBought(const EconomyNews& news) {
    for (const RewardData& goods : news.rewards) {
        if (goods.type != RewardType::Product) {
            RewardFly::ItemFly(goods.itemType, goods.count, news.tag, news.from, {}, RewardFly::usualTime, true)
                ->setScale(Vec2(boughtItemScale));
        } else if (goods.count == 1) {
            RewardFly::ProductFly(goods.id, news.tag, news.from, {}, RewardFly::usualTime, true);
        } else {
            RewardFly::ProductFlyCount(goods.id, goods.count, news.tag, news.from, {}, {}, RewardFly::usualTime, true);
        }
    }
}

}  // namespace

void EconomyNewsShow::listen() {
    EEvent::ins().On(EEventName::OnEconomyNews, [](const EconomyNews& news) { show(news); });
}

void EconomyNewsShow::show(const EconomyNews& news) {
    switch (news.kind) {
        case EconomyNews::Kind::AdNotReady: GUIManager::addPop<PopOk>()->show(GWord::Ads_not_ready()); return;
        case EconomyNews::Kind::BoughtFlies: return flyBought(news);
        case EconomyNews::Kind::EnergyFlies: {
            // The news must carry at least one reward, because front() on an empty list is
            // undefined. Further entries are not shown for this kind.
            const RewardData& energy = news.rewards.front();
            RewardFly::ItemFly(energy.itemType, energy.count, news.tag, news.from, {}, RewardFly::usualTime, true);
            return;
        }
    }
}
