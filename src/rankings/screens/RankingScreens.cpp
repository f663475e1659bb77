#include "rankings/screens/RankingScreens.h"

#include <functional>
#include <memory>
#include <vector>

#include "board/live/GBattle.h"
#include "board/screens/hud/BattleSidePop.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "platform/core/PerRun.h"
#include "platform/render/Painter.h"
#include "platform/scene/Ahead.h"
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

// What the races' dialogs and the gold-black ranking show, held ready while each may open: the pops are looked at as
// each layer opens and at each level, and each hold is taken anew then, as the standings may have changed.
struct HeldAhead {
    std::vector<std::shared_ptr<const void>> orderRace;
    std::shared_ptr<CollectRankingActivityDialog::Held> ribbonRace;
    std::shared_ptr<const void> goldBlack;
};
PerRun<HeldAhead> heldAhead;

// The pictures that the ribbon race's dialog takes from the catalogue come a moment after they are asked for.
constexpr float catalogueSeconds = 0.3f;

// Taken at once where the frames have begun, as the dialog may open in the next: else in the time between the first
// frames, as a hold needs what draws them.
void holdNowOrAhead(std::function<void()> take) {
    if (Painter::active()) return take();
    Ahead::add(std::move(take));
}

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
    screens.holdAhead = [](bool isRunning) {
        if (!isRunning) return heldAhead->ribbonRace.reset();
        holdNowOrAhead([] {
            const std::shared_ptr<CollectRankingActivityDialog::Held> held =
                CollectRankingActivityDialog::holdPictures();
            heldAhead->ribbonRace = held;
            if (!held) return;
            GTimer::ins().addDelay(
                [kept = std::weak_ptr(held)] {
                    if (const auto again = kept.lock()) again->holdAgain();
                },
                catalogueSeconds, "ribbon race pictures");
        });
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
    screens.holdAhead = [](bool isRunning) {
        if (!isRunning) return heldAhead->orderRace.clear();
        holdNowOrAhead([] { heldAhead->orderRace = StarRankingActivityDialog::holdPictures(); });
    };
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
    RankGoldBlackScoreMgr::screens().holdAhead = [](bool isOpen) {
        if (!isOpen) return heldAhead->goldBlack.reset();
        holdNowOrAhead([] { heldAhead->goldBlack = RankGoldBlackScorePanel::holdPictures(); });
    };
    EEvent::ins().On(EEventName::OnRankingNews, [](const RankingNews& news) { show(news); });
}

void RankingScreens::show(const RankingNews& news) {
    switch (news.kind) {
        case RankingNews::Kind::RewardsShown: RewardPop::tryShow(news.rewards, news.tag, {}, true); return;
    }
}
