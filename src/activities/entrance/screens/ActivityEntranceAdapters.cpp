/*
 * Translates the state of the activity managers into what a card of the activity list shows: its
 * state, countdown, red dot and the dialog it opens. The factory at the end picks an adapter by
 * the kind in the table row, and the list then works through the base class alone. Card games
 * share one template, while rankings share a countdown that also opens their results. The adapters
 * ask their managers afresh on each call and keep hardly any state themselves.
 */
#include <utility>

#include "activities/entrance/ActivityEntranceBase.h"
#include "assets/textures/TextureLoader.h"
#include "chance/bingo/BingoActivityManager.h"
#include "chance/bingo/screens/BingoActivityPanel.h"
#include "chance/collect/CollectExchangeManager.h"
#include "chance/collect/CollectLotteryManager.h"
#include "chance/collect/screens/CollectExchangePanel.h"
#include "chance/collect/screens/CollectLotteryPanel.h"
#include "config/cf_const.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtils.h"
#include "platform/ui/Text.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "shell/ui/GUIManager.h"

// One adapter for each kind of activity that the list shows. Each turns its manager's own state into a card's.

namespace {

// The words of `GWord::Finished`, bound so that they follow the language.
constexpr std::string_view finishedKey = "lang1296";

int playerLevel() {
    return DB::User().Level;
}

// Days from two on, else hours, minutes and seconds; the finished words once nothing is left.
void showCountdown(const Ref<Text>& label, int seconds) {
    // Zero and negative values both count as over.
    if (seconds > 0) {
        label->setText(GUtils::GetFormatTime(seconds, true));
    } else {
        // Sets a key rather than a text, so the label changes along with the language.
        label->setKey(std::string(finishedKey));
    }
}

// The card games: locked below their level, running while their period runs and they are open to the player. They
// differ only in their manager, the level that opens them, the question of their red dot and the panel they open.
template <class Manager, class Panel, int cf_const::*openLevel, bool (Manager::*isShowRedPoint)()>
class PeriodicEntrance : public ActivityEntranceBase, public ITimeLimitActivity {
public:
    explicit PeriodicEntrance(const cfg_activity_entrance& row) : ActivityEntranceBase(row) {}

    AcitivityEntranceState GetEntranceState() override {
        // The level comes first: below it the card is locked, and the manager is not asked, so its
        // schedule is not run from here.
        if (playerLevel() < GetUnlockLevel()) return AcitivityEntranceState::Lock;
        Manager& manager = Manager::ins();
        // Both are needed: a period that runs but is not open to this player shows as not started.
        const bool isRunning = manager.GetActivityState() == ActivityState::During && manager.IsActivityUnlock();
        return isRunning ? AcitivityEntranceState::Runnig : AcitivityEntranceState::NoStart;
    }
    // Read from the constants on each call, not kept in the adapter.
    int GetUnlockLevel() override { return cf_const::values().*openLevel; }
    bool IsShowRedPoint() override { return (Manager::ins().*isShowRedPoint)(); }
    void ShowPop() override { GUIManager::addPop<Panel>(); }
    std::vector<std::shared_ptr<const void>> holdPanelPictures() override {
        // Decided at compile time: a panel without a static holdPictures gives an empty list, and
        // so does a game that is not running.
        if constexpr (requires { Panel::holdPictures(); }) {
            if (GetEntranceState() == AcitivityEntranceState::Runnig) return Panel::holdPictures();
        }
        return {};
    }
    void UpdateActivityCountDown(const Ref<Text>& label) override {
        showCountdown(label, Manager::ins().GetActivityEndTime());
    }
};

// Its manager has its own name for the red dot question, which is why that question is a template
// argument.
class ActivityEntranceBingo final
    : public PeriodicEntrance<BingoActivityManager, BingoActivityPanel, &cf_const::bingoOpenLevel,
                              &BingoActivityManager::IsShowBingoRedPoint> {
public:
    using PeriodicEntrance::PeriodicEntrance;
};

class ActivityEntranceLottery final
    : public PeriodicEntrance<CollectLotteryManager, CollectLotteryPanel, &cf_const::collectLotteryOpenLevel,
                              &CollectLotteryManager::IsShowRedPoint> {
public:
    using PeriodicEntrance::PeriodicEntrance;
};

class ActivityEntranceCollectExchange final
    : public PeriodicEntrance<CollectExchangeManager, CollectExchangePanel, &cf_const::collectExchangeOpenLevel,
                              &CollectExchangeManager::IsShowRedPoint> {
public:
    using PeriodicEntrance::PeriodicEntrance;
};

// A ranking: once its period is over, the card's first countdown after the end opens the ranking, once, so that
// its results are handed out while the list is open.
class RankingEntrance : public ActivityEntranceBase, public ITimeLimitActivity {
public:
    using ActivityEntranceBase::ActivityEntranceBase;

    void UpdateActivityCountDown(const Ref<Text>& label) override {
        // Before the end this is a plain countdown. From the end on, each update sets the finished
        // words, and the first one goes on to open the ranking.
        if (!hasEnded()) return showCountdown(label, endSeconds());
        label->setKey(std::string(finishedKey));
        // The flag is set before the ranking opens, so an update that arrives during the opening
        // cannot open it again. It belongs to the adapter, so a newly made adapter may open the
        // ranking once more.
        if (std::exchange(shownEnd, true)) return;
        ShowPop();
    }

protected:
    // Whether the period is over and its results can be shown. This, and not a countdown at zero,
    // is what opens the ranking.
    virtual bool hasEnded() = 0;
    // Seconds left, as showCountdown takes them.
    virtual int endSeconds() = 0;

private:
    bool shownEnd = false;
};

// The ranking by collected items, whose card changes its look with the item of the current period.
class ActivityEntranceCollectRank final : public RankingEntrance {
public:
    using RankingEntrance::RankingEntrance;

    AcitivityEntranceState GetEntranceState() override {
        // The end and the running period are asked before the level, so the level only decides
        // between a locked card and one not yet started.
        if (hasEnded()) return AcitivityEntranceState::Finished;
        CollectRankingActivityMgr& ranking = CollectRankingActivityMgr::ins();
        if (ranking.IsActivityOpen() && ranking.GetActivityState() == ActivityState::During)
            return AcitivityEntranceState::Runnig;
        return playerLevel() >= GetUnlockLevel() ? AcitivityEntranceState::NoStart : AcitivityEntranceState::Lock;
    }
    int GetUnlockLevel() override { return cf_const::values().collectRankingUnlockLevel; }
    bool IsShowRedPoint() override { return CollectRankingActivityMgr::ins().IsShowRedPoint(); }
    void ShowPop() override { CollectRankingActivityMgr::ins().ClickButtonPop(); }

    // While it runs or waits for its results, the card shows the item that is collected, and the ranking's texts.
    void setIconAndBg(const Ref<Image>& icon, const Ref<Image>& bg) override {
        if (!isShowingRanking()) return ActivityEntranceBase::setIconAndBg(icon, bg);
        // The picture names are built from the enumerator's name, so renaming a collect type
        // changes the pictures that are asked for.
        const std::string kind = enumName(CollectRankingActivityMgr::ins().GetCurrentCollectType());
        TextureLoader::ins().LoadActivityCollectImage(icon, "activity_icon_" + kind, true);
        TextureLoader::ins().LoadActivityCollectImage(bg, "activity_bg_" + kind, true);
    }
    void setName(const Ref<Text>& text) override {
        if (!isShowingRanking()) return ActivityEntranceBase::setName(text);
        LanguageExtend::SetLang(text, CollectRankingActivityMgr::ins().cfg().name);
    }
    void setDesc(const Ref<Text>& text) override {
        if (!isShowingRanking()) return ActivityEntranceBase::setDesc(text);
        LanguageExtend::SetLang(text, CollectRankingActivityMgr::ins().cfg().desc);
    }

protected:
    bool hasEnded() override { return CollectRankingActivityMgr::ins().IsActivityEnd(); }
    int endSeconds() override { return CollectRankingActivityMgr::ins().GetActivityEndTime(); }

private:
    // Goes through the whole state, so asking for the card's icon, name or description can also
    // run the ranking's schedule.
    bool isShowingRanking() {
        const AcitivityEntranceState state = GetEntranceState();
        return state == AcitivityEntranceState::Runnig || state == AcitivityEntranceState::Finished;
    }
};

// The ranking for normal orders. Its manager serves rankings of several types, so the questions
// that can take a type are given this one.
class ActivityEntranceOrderRank final : public RankingEntrance {
public:
    using RankingEntrance::RankingEntrance;

    AcitivityEntranceState GetEntranceState() override {
        StarRankingActivityMgr& ranking = StarRankingActivityMgr::ins();
        // Unlike the collect ranking, the lock comes first here: a locked ranking shows as locked
        // even if results are waiting.
        if (!ranking.IsUnlockOrderActivity(type)) return AcitivityEntranceState::Lock;
        if (hasEnded()) return AcitivityEntranceState::Finished;
        // The manager's state carries no type, so it counts for this card only when the current
        // ranking is of this type.
        const bool isRunning =
            ranking.IsCurrentRankActivity(type) && ranking.GetActivityState() == ActivityState::During;
        return isRunning ? AcitivityEntranceState::Runnig : AcitivityEntranceState::NoStart;
    }
    int GetUnlockLevel() override { return StarRankingActivityMgr::ins().GetStarActivityUnlockLevel(type); }
    bool IsShowRedPoint() override {
        StarRankingActivityMgr& ranking = StarRankingActivityMgr::ins();
        // The manager's red dot carries no type either; without the first check this card would
        // show the dot of another ranking.
        return ranking.IsCurrentRankActivity(type) && ranking.IsShowRedPoint();
    }
    void ShowPop() override { StarRankingActivityMgr::ins().buttonPop(); }

protected:
    // The end is read from whether results can be received, so the card leaves its finished state
    // once the manager no longer offers them.
    bool hasEnded() override { return StarRankingActivityMgr::ins().IsCanReceive(type); }
    int endSeconds() override { return StarRankingActivityMgr::ins().GetActivityEndTime(); }

private:
    static constexpr StarRankingType type = StarRankingType::NormalOrder;
};

}  // namespace

// Casts the row's number to the enum, so 6 gives the bingo adapter, while 5, which has no
// enumerator, gives null, and a caller must be ready for that. The adapter keeps a pointer to the
// row, not a copy, so the row has to outlive it.
std::unique_ptr<ActivityEntranceBase> ActivityEntranceBase::create(const cfg_activity_entrance& row) {
    switch (static_cast<ActivityEntranceType>(row.functionType)) {
        case ActivityEntranceType::CollectRank: return std::make_unique<ActivityEntranceCollectRank>(row);
        case ActivityEntranceType::NormalOrderRank: return std::make_unique<ActivityEntranceOrderRank>(row);
        case ActivityEntranceType::Bingo: return std::make_unique<ActivityEntranceBingo>(row);
        case ActivityEntranceType::CollectLottery: return std::make_unique<ActivityEntranceLottery>(row);
        case ActivityEntranceType::CollectExchange: return std::make_unique<ActivityEntranceCollectExchange>(row);
        default: return nullptr;
    }
}
