#include "rankings/screens/RankingScreens.h"

#include "board/live/GBattle.h"
#include "board/screens/hud/BattleSidePop.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/events/EEvent.h"
#include "rankings/RankingNews.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/collect/screens/CollectRankingActivityDialog.h"
#include "rankings/collect/screens/CollectRankingActivityPrepare.h"
#include "rankings/collect/screens/CollectRankingActivitySidePanel.h"
#include "rankings/goldBlack/RankGoldBlackScoreMgr.h"
#include "rankings/goldBlack/screens/RankGoldBlackScorePanel.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/star/screens/StarRankingActivityDialog.h"
#include "rankings/star/screens/StarRankingActivityLevelDialog.h"
#include "rankings/star/screens/StarRankingActivitySidePanel.h"
#include "shell/ui/GUIManager.h"

namespace {

// Queued once, however often the pop chain runs before it shows.
template <class Pop>
void queueOnce() {
    if (!GUIManager::findPop<Pop>() && !GUIManager::findAutoPop<Pop>()) GUIManager::addAutoPop<Pop>();
}

template <class Pop>
void openOnce(bool isForcePop) {
    if (GUIManager::findPop<Pop>() || GUIManager::findAutoPop<Pop>()) return;
    if (isForcePop) {
        GUIManager::addPop<Pop>();
    } else {
        GUIManager::addAutoPop<Pop>();
    }
}

// The side notice over the active board, or nothing when no board is open.
Ref<BattleSidePop> sideNotice(BattleSidePopType type) {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    return board ? BattleSidePop::show(type, board->rootTrans()) : nullptr;
}

void installCollectRace() {
    CollectRankingActivityMgr::Screens& screens = CollectRankingActivityMgr::screens();
    screens.queuePrepare = [] { queueOnce<CollectRankingActivityPrepare>(); };
    screens.open = [](bool isPrepare) {
        if (isPrepare) {
            GUIManager::addPop<CollectRankingActivityPrepare>();
        } else {
            GUIManager::addPop<CollectRankingActivityDialog>();
        }
    };
    screens.showClimb = [](const std::vector<CollectRankingData>& rows, const CollectRankingData& own) {
        const Ref<BattleSidePop> notice = sideNotice(BattleSidePopType::CollectRank);
        if (!notice) return;
        if (const auto panel = notice->panel->getInChildren<CollectRankingActivitySidePanel>()) panel->Show(rows, own);
    };
}

void installOrderRace() {
    StarRankingActivityMgr::Screens& screens = StarRankingActivityMgr::screens();
    screens.open = [](StarRankingActivityMgr::Screen which, bool isForcePop) {
        if (which == StarRankingActivityMgr::Screen::Prepare) {
            openOnce<StarRankingActivityPrepare>(isForcePop);
        } else {
            openOnce<StarRankingActivityDialog>(isForcePop);
        }
    };
    screens.openList = [] { GUIManager::addPop<StarRankingActivityDialog>(); };
    screens.showLeague = [](int lastLevel, int level) {
        StarRankingActivityLevelDialog::Create()->Show(lastLevel, level);
    };
    screens.showClimb = [](const std::vector<StarRankingData>& rows, const StarRankingData& own) {
        const Ref<BattleSidePop> notice = sideNotice(BattleSidePopType::StarRank);
        if (!notice) return;
        const Ref<StarRankingActivitySidePanel> panel = notice->panel->getInChildren<StarRankingActivitySidePanel>();
        if (panel && panel->node()->isActiveInHierarchy()) {
            panel->show(rows, own);
        } else {
            notice->node()->destroy();
        }
    };
}

}  // namespace

void RankingScreens::install() {
    installCollectRace();
    installOrderRace();
    RankGoldBlackScoreMgr::screens().queuePanel = [] { queueOnce<RankGoldBlackScorePanel>(); };
    EEvent::ins().On(EEventName::OnRankingNews, [](const RankingNews& news) { show(news); });
}

void RankingScreens::show(const RankingNews& news) {
    switch (news.kind) {
        case RankingNews::Kind::RewardsShown: RewardPop::tryShow(news.rewards, news.tag, {}, true); return;
    }
}
