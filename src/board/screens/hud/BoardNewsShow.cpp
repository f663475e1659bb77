/*
 * Turns each announcement of the board's rules into what the player sees and hears: effects,
 * flying words, sounds, dialogs and changes to the desk and the bag button. News arrives over the
 * event bus and goes through one switch on its kind, which either calls a display module directly
 * or uses a small helper where several steps belong together. Nothing is kept here between two
 * announcements. Where an item has to stay visible during an animation, its destruction is handed
 * on as a callback.
 */
#include "board/screens/hud/BoardNewsShow.h"

#include "board/items/ProductGoldBlack.h"
#include "board/live/GBattle.h"
#include "board/rules/BoardNews.h"
#include "board/screens/areas/BattleAreaChoose.h"
#include "board/screens/bag/BagAutoOutHint.h"
#include "board/screens/goldblack/GoldBlackCollectTipsPop.h"
#include "board/screens/hud/BattleAudio.h"
#include "board/screens/hud/BattleBottomPanel.h"
#include "board/screens/hud/BattleEffect.h"
#include "board/screens/hud/BattleSidePop.h"
#include "board/screens/hud/DeskContent.h"
#include "board/screens/hud/WordFly.h"
#include "economy/energy/screens/StoreEnergy.h"
#include "economy/rewards/screens/RewardPop.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Ease.h"
#include "platform/core/OrderedMap.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "rankings/collect/screens/CollectRankingActivityCollectFinish.h"
#include "shell/audio/AudioManager.h"
#include "shell/dialogs/PopOk.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/UIDestroyCall.h"

namespace {

constexpr float hammerSeconds = 0.2f;
constexpr float topBarFlightSeconds = 1;

// The hammer effect does not remove itself, so a timer destroys its node after hammerSeconds. The
// merge marker goes at once, as the strike ends the hover that showed it.
void strike(Vec2 position) {
    const Ref<Node> hammer = BattleEffect::playHammer_eff(position);
    BattleEffect::hideCanMergeEff();
    GTimer::ins().addDelay({hammer, &Node::destroy}, hammerSeconds, "playHammer_eff");
}

// The item has landed, so both hints that invited it, the marker and the button's animation, are
// switched off before the tutorial may point at the bag button.
void putInBag(GBattle& board) {
    BattleEffect::hideBagEff();
    board.battleBottomPanel()->setBagAnim(false);
    TeacherManager::ins().checkSpecial(TeacherType::Special_BagClick, board.battleBottomPanel()->bagBtn->node());
}

// The item itself is needed for the notice's animation, so it is not destroyed here: the panel's
// content receives its node and the call that destroys it.
void collectForRanking(const Ref<Product>& item, int count) {
    const auto notice = BattleSidePop::show(BattleSidePopType::CollectFinish, item->battle->rootTrans());
    notice->panel->get<CollectRankingActivityCollectFinish>()->Show(count, item->node(), {item, &Product::destroy});
}

void offerFound(const Ref<Product>& item) {
    // At most one such offer is open. An item found meanwhile gets no offer from this announcement
    // and is not remembered for later.
    if (!GUIManager::findPop<GoldBlackCollectTipsPop>())
        GoldBlackCollectTipsPop::offer(item.as<ProductGoldBlack>(), true, "PopWindow");
}

// The flight starts from the item's node, so the item is destroyed through the callback and not
// before.
void flyToTopBar(const Ref<Product>& item, MyItemType kind, int count) {
    TopBar::flyTo(kind, count, {}, item->node(), {item, &Product::destroy}, topBarFlightSeconds, Ease::InOutExpo);
}

// Whatever closes the message, its button, the back key or a dropped queue entry, ends in its destruction.
void tellFilesBroken(const Callback<>& closed) {
    // Clears the waiting dialogs before the message joins the same queue. In the reverse order the
    // message would be among those cleared.
    GUIManager::RemoveAllAutoPop();
    const Ref<PopOk> message = GUIManager::addAutoPop<PopOk>();
    message->show(GWord::ErrorImage());
    UIDestroyCall::add(message->node(), closed);
}

}  // namespace

void BoardNewsShow::listen() {
    EEvent::ins().On(EEventName::OnBoardNews, [](const BoardNews& news) { show(news); });
    // The overflow hint goes through the automatic queue, unlike the store or the area choice,
    // which are added directly.
    EEvent::ins().On(EEventName::OnBagOverflow,
                     [](const OrderedMap<int, int>& onDesk, const OrderedMap<int, int>& onMap) {
                         GUIManager::addAutoPop<BagAutoOutHint>()->show(onDesk, onMap);
                     });
}

void BoardNewsShow::show(const BoardNews& news) {
    using enum BoardNews::Kind;
    // The kind decides which fields of the news count. Those that use the board or the product
    // dereference them without a check, so whoever announces such a kind must fill them in.
    switch (news.kind) {
        case Merged:
            BattleEffect::playMergeEff(news.position);
            BattleEffect::hideCanMergeEff();
            BattleAudio::playMerge();
            return;
        case Lucky: return WordFly::showLucky(news.position);
        case HammerStruck: return strike(news.position);
        case Split: return BattleEffect::playKnife_eff(news.position);
        case CantSplit: return WordFly::showCantSplit(news.position);
        case NoSpeedupProducts: return WordFly::showNoSpeedupProducts(news.position);
        case BoxOpened:
            BattleEffect::playBox_eff(news.position);
            AudioManager::PlaySound(SoundType::SFX_Producer_Cooldown_Finished);
            return;
        // Here the count carries the type of the block, not an amount.
        case BlockDestroyed: return BattleEffect::playBlockDestroy_eff(news.position, news.count);
        case Vanished: return BattleEffect::playDisappearErr(news.position);
        case Collected: return BattleAudio::playRewardCollect(news.item);
        // showGetItem returns the flying words, which a void function cannot pass on, hence the
        // separate return. The same goes for the dialogs added below.
        case Gained: WordFly::showGetItem(news.item, news.count, news.position); return;
        case Locked: return WordFly::showLocked(news.position);
        case Recharging: return WordFly::showRecharging(news.position);
        case NoEnergy:
            WordFly::showNoEnergy(news.position);
            GUIManager::addPop<StoreEnergy>()->show(news.item);
            return;
        case BoardFull: return WordFly::showBoardFull(news.position);
        case NoArea: return WordFly::showNoArea(news.position);
        case ChooseArea: GUIManager::addPop<BattleAreaChoose>(); return;
        case PutInBag: return putInBag(*news.board);
        // For this kind the count is a flag: 1 starts the bag's animation, any other value stops
        // it.
        case BagWanted: return news.board->battleBottomPanel()->setBagAnim(news.count == 1);
        case OnDesk: return news.board->deskContent()->add(*news.product);
        // The count is a flag here too: 1 takes the card away without the shrinking animation,
        // should the desk now be empty.
        case OffDesk: return news.board->deskContent()->remove(*news.product, news.count == 1);
        case CollectedForRanking: return collectForRanking(news.product, news.count);
        case GoldBlackFound: return offerFound(news.product);
        case FliesToTopBar: return flyToTopBar(news.product, news.item, news.count);
        case HammerAsked: GUIManager::addPop<PopOk>()->showAsk(news.words, nullptr, news.answered); return;
        case FilesBroken: return tellFilesBroken(news.closed);
        case ExchangePaid: return RewardPop::tryShow(news.rewards, news.tag, {}, true);
    }
}
