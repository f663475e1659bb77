#include "offers/screens/OfferNewsShow.h"

#include "economy/rewards/screens/RewardPop.h"
#include "framework/events/EEvent.h"
#include "offers/OfferNews.h"
#include "offers/branch/screens/GiftBranchPop.h"
#include "offers/creatorGift/screens/CreatorGiftPanel.h"
#include "shell/ui/GUIManager.h"

void OfferNewsShow::listen() {
    EEvent::ins().On(EEventName::OnOfferNews, [](const OfferNews& news) { show(news); });
}

void OfferNewsShow::show(const OfferNews& news) {
    using enum OfferNews::Kind;
    switch (news.kind) {
        case GeneratorGiftDue:
            // However many refreshes come before its turn, the offer waits in the queue once.
            if (!CreatorGiftPanel::isQueuedOrShown()) GUIManager::addAutoPop<CreatorGiftPanel>();
            return;
        case BranchGiftCollected: GUIManager::findRemovePop<GiftBranchPop>(); return;
        case RewardsShown: RewardPop::tryShow(news.rewards, news.tag, {}, true); return;
    }
}
