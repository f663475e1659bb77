/*
 * Takes the news of order cards and customers' stories from the bus and opens the matching screen,
 * flight or speech bubble. Most kinds are handed straight on. A special customer whose time is up
 * gets a queued dialog that reports back to the card, and the bubbles are kept by teller, so that
 * the end of a line finds the one its start has put out.
 */
#include "orders/screens/OrderNewsShow.h"

#include <unordered_map>

#include "board/screens/info/ProductMergeInfo.h"
#include "board/screens/info/SpecialProductMergeInfo.h"
#include "chance/slot/screens/SlotPanel.h"
#include "data/records/OrderData.h"
#include "economy/rewards/screens/RewardFly.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/events/EEvent.h"
#include "orders/OrderNews.h"
#include "orders/cards/OrderSpecial.h"
#include "orders/special/screens/OrderSpecialReset.h"
#include "orders/stories/screens/RoleDialog.h"
#include "platform/core/PerRun.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr float flySeconds = 0.35f;
constexpr float flyScale = 0.5f;

// The speech bubble that each teller has out.
PerRun<std::unordered_map<const void*, Ref<RoleDialog>>> bubbles;

// Both kinds of flight get this look: products through a callback, other items directly on the
// flight that is returned.
void dressFly(Ref<RewardFly> fly) {
    fly->setScale(Vec2(flyScale));
    fly->setEase(Ease::Linear);
}

// The card has paid it already.
void flyReward(const Ref<OrderBase>& card, const RewardData& reward, const std::string& tag) {
    // Either flight carries the card's close as its callback, so the card goes by way of the
    // flight and is not closed here.
    const Vec2 from = card->rewardFrom(reward);
    constexpr bool isOnlyShow = true;
    if (reward.type == RewardType::Product) {
        RewardFly::ProductFlyCount(reward.id, reward.count, tag, from, {card, &OrderBase::close}, &dressFly, flySeconds,
                                   isOnlyShow);
        return;
    }
    const Ref<RewardFly> fly =
        RewardFly::ItemFly(reward.itemType, reward.count, tag, from, {card, &OrderBase::close}, flySeconds, isOnlyShow);
    dressFly(fly);
    fly->setNoFlyWord();
}

// The dialog waits in a queue, so the card may be gone or settled when its turn comes, and is
// asked again then. The card hears one of two things: the answer, or onDropped, which sets its
// clock ticking when the dialog goes unanswered.
void askToKeepWaiting(const Ref<OrderSpecial>& card) {
    const Ref<OrderSpecialReset> pop = GUIManager::addAutoPop<OrderSpecialReset>();
    pop->registerCanPopAgent([card] { return card && card->canPopReset(); });
    pop->onDropped = {card, &OrderSpecial::startTicking};
    pop->show(card->battle, card->data->roleId, {card, &OrderSpecial::onResetAnswered}, card->isThief());
}

// The bubble is taken out of the map before it hides, so a second end of the same line finds null
// and does nothing, as does the end of a line that never began.
void endLine(const void* teller) {
    if (const Ref<RoleDialog> bubble = std::exchange((*bubbles)[teller], nullptr)) bubble->hide();
}

}  // namespace

void OrderNewsShow::listen() {
    EEvent::ins().On(EEventName::OnOrderNews, [](const OrderNews& news) { show(news); });
}

void OrderNewsShow::show(const OrderNews& news) {
    using enum OrderNews::Kind;
    // Each kind relies on its own fields, which are used unchecked: `reward` for RewardFlies and
    // AdPrizePaid, `card` and `line` for LineSaid. Whoever raises the news must fill them.
    switch (news.kind) {
        case RewardFlies: return flyReward(news.card, *news.reward, news.tag);
        case FreeSpinsWon: return SlotPanel::openFreeSpin("Special");
        case AdPrizePaid: return RewardPop::tryShow(*news.reward, news.tag, {}, true);
        case ProductAsked: GUIManager::addPop<ProductMergeInfo>()->show(news.productId, true); return;
        case SpecialProductsAsked: GUIManager::addPop<SpecialProductMergeInfo>(); return;
        case SpecialTimeUp: return askToKeepWaiting(news.card.as<OrderSpecial>());
        case LineSaid:
            (*bubbles)[news.teller] = RoleDialog::create(news.card->battle, news.card->node(), *news.line);
            return;
        case LineEnded: return endLine(news.teller);
        case DayBegun: return TopBar::setDay();
    }
}
