/*
 * Turns offer news from the event bus into dialogs. listen stores openGift as the opener in
 * GiftUtils and subscribes show to OnOfferNews; show then picks the pop by the kind of news. Pops
 * are opened, removed or told to go on here, while nothing in this code grants a reward.
 */
#include "offers/screens/OfferNewsShow.h"

#include "config/rows/OfferRows.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/events/EEvent.h"
#include "offers/OfferNews.h"
#include "offers/branch/screens/GiftBranchPop.h"
#include "offers/creatorGift/screens/CreatorGiftPanel.h"
#include "offers/gifts/GiftUtils.h"
#include "offers/gifts/screens/GiftPopBase.h"
#include "offers/goldPig/screens/GoldPigPop.h"
#include "shell/ui/GUIManager.h"

namespace {

// The dialog that the gift row's template names: the plain one, or one under "Prefabs/".
Ref<Component> openGift(bool isAuto, const cf_gift& cfg, std::shared_ptr<GiftData> data, int productIdEx,
                        Callback<> noBuyCall, Callback<> closed) {
    // A template that can't be opened is logged with its gift id and ends as a null result, so
    // whoever calls the opener must cope with no dialog.
    Ref<GiftPopBase> dialog;
    try {
        if (cfg.resPrefab.empty()) {
            dialog = (isAuto ? GUIManager::addAutoPop("GiftPop") : GUIManager::addPop("GiftPop")).as<GiftPopBase>();
        } else {
            const std::string path = "Prefabs/" + cfg.resPrefab;
            dialog = (isAuto ? GUIManager::addAutoPopByName(path) : GUIManager::addPopByName(path)).as<GiftPopBase>();
        }
    } catch (const std::exception& problem) {
        Log::error("gift {} has no dialog: {}", cfg.id, problem.what());
        return nullptr;
    }
    if (!dialog) return nullptr;
    dialog->show(cfg, std::move(data), productIdEx);
    dialog->popNoBuyAction.add(std::move(noBuyCall));
    dialog->onCloseAction.add(std::move(closed));
    return dialog;
}

}  // namespace

void OfferNewsShow::listen() {
    *GiftUtils::opener = openGift;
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
        case PassSupplyShown: {
            // The bag refresh goes along as a callback for the pop instead of being emitted here,
            // which is the one difference from RewardsShown.
            const Callback<> refreshBag{[] { EEvent::ins().Emit(EEventName::OnBagRefresh); }};
            RewardPop::tryShow(news.rewards, news.tag, {}, true, {}, refreshBag);
            return;
        }
        case GoldPigOpened:
            // With the pig's dialog closed there is nothing to animate, and the news is dropped.
            if (const Ref<GoldPigPop> pig = GoldPigPop::ins()) pig->buyCompelete();
            return;
    }
}
