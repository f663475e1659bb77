/*
 * Turns each piece of activity news into what the player sees: a dialog, a flight of rewards or a
 * notice at the side of the board. listen subscribes to the event bus, and show picks the screen
 * by the kind of news, so the rules that raise news need not know the screens. Forced news opens
 * its pass dialog directly, while the rest goes through the automatic pop-ups.
 */
#include "activities/screens/ActivityNewsShow.h"

#include "activities/ActivityNews.h"
#include "activities/creatorGet/screens/CreatorGetPanel.h"
#include "activities/creatorGet/screens/CreatorGetSidePanel.h"
#include "activities/dailyEvent/screens/DailyEventPanel.h"
#include "activities/levelup/screens/PlayerLevelUp.h"
#include "activities/pass/BasePass.h"
#include "activities/pass/screens/BasePassPop.h"
#include "activities/pass/screens/PassPop.h"
#include "board/live/GBattle.h"
#include "board/screens/hud/BattleSidePop.h"
#include "chance/wishing/screens/WishingPop.h"
#include "economy/rewards/screens/RewardFly.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/events/EEvent.h"
#include "offers/goldPig/screens/GoldPigPop.h"
#include "shell/social/screens/RatePop.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr const char* creatorGetPreview = "Prefabs/CreatorGetPrePanel";

void showPass(const ActivityNews& news) {
    // The wishing pass has no dialog of its own here: it is a view inside WishingPop, opened once
    // that exists.
    if (news.pass == BattlePassType::WishingPass) {
        const Ref<WishingPop> pop =
            news.isForce ? GUIManager::addPop<WishingPop>() : GUIManager::addAutoPop<WishingPop>();
        if (pop) pop->OpenWishingPass();
        return;
    }
    // An open pass dialog is removed first, so the new one replaces it and does not stack on top.
    GUIManager::findRemove<BattlePassPop>();
    const Ref<BattlePassPop> pop = news.isForce ? GUIManager::addPop<BattlePassPop>(news.closed)
                                                : GUIManager::addAutoPop<BattlePassPop>(news.closed);
    BasePass& pass = BasePass::TimeBattle();
    // Every pass other than the wishing pass is shown with the time pass's data. When no dialog
    // was made, there is nothing to fill.
    if (pop) pop->show(pass, pass.CfgLevels());
}

void showClimb(const TaskEventData& task) {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    // The notice hangs on the board's root, so without an active board the climb is dropped and
    // not kept for later.
    if (!board) return;
    const Ref<BattleSidePop> notice = BattleSidePop::show(BattleSidePopType::CreatorGet, board->rootTrans());
    if (const auto panel = notice->panel->getInChildren<CreatorGetSidePanel>()) panel->show(task);
}

}  // namespace

void ActivityNewsShow::listen() {
    // Has to run before the first news is raised, because an event reaches those who listen at
    // that moment.
    EEvent::ins().On(EEventName::OnActivityNews, [](const ActivityNews& news) { show(news); });
}

void ActivityNewsShow::show(const ActivityNews& news) {
    using enum ActivityNews::Kind;
    // There is no default case: a kind without a case of its own falls through the switch and
    // shows nothing.
    switch (news.kind) {
        case RewardsShown: RewardPop::tryShow(news.rewards, news.tag, {}, true); return;
        // DailyTaskManager raises this kind with one reward and one starting point at a time.
        case RewardsFly: RewardFly::AllRewardFly(news.from, news.tag, news.rewards, true); return;
        case PassShown: showPass(news); return;
        case GoldPassDue: GUIManager::addAutoPop<PassPop>(); return;
        case GoldPigDue: GoldPigPop::queue(); return;
        case RateDue: GUIManager::addAutoPop<RatePop>(); return;
        case DailyEventDue: DailyEventPanel::queue(news); return;
        case CreatorGetDue: {
            // The preview is the same panel class built from another prefab, so both ways continue
            // alike below.
            const Ref<CreatorGetPanel> panel = news.isPreview
                                                   ? GUIManager::addAutoPopByName<CreatorGetPanel>(creatorGetPreview)
                                                   : GUIManager::addAutoPop<CreatorGetPanel>();
            // Whoever raised the news gets the panel first, before it is filled with the event's
            // data.
            news.opened(panel);
            panel->show(news.creatorGet);
            return;
        }
        case CreatorGetClimb:
            // News of a climb may come without a task, and then there is nothing to draw.
            if (news.taskEvent) showClimb(*news.taskEvent);
            return;
        case AutoPopsTrimmed: GUIManager::removeMoreAutoPopLayer(news.most); return;
        case LevelReached: PlayerLevelUp::showLevelReached(); return;
        case LevelPaid: PlayerLevelUp::showLevelPaid(news.rewards, news.tag, news.cell); return;
    }
}
