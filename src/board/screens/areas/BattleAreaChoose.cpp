/*
 * Runs the popup in which a side board is picked, with one list for each of its two tabs. refresh
 * takes the shown tab's boards from the config, ranks them and clones one entry for each; a flag
 * per tab keeps a built list until a forced refresh. Entries call back into enterScene, which
 * checks the board's record again before starting it. setup must have run for onDestroy to clean
 * up and log, which it tells by openTime.
 */
#include "board/screens/areas/BattleAreaChoose.h"

#include "activities/pass/BasePass.h"
#include "activities/pass/screens/BattlePassBanner.h"
#include "assets/catalogue/AbLoadManager.h"
#include "board/areas/BattleAreaManager.h"
#include "board/areas/BattleAreaUtils.h"
#include "board/live/GBattle.h"
#include "board/screens/areas/BattleAreaItem.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/activities/BattlePass.h"
#include "data/modules/board/BattleArea.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/BaseScene.h"

COMPONENT(BattleAreaChoose);

namespace {

// A time tab with no more boards than this gets a banner.
constexpr int shortList = 2;

// From the top of the list down.
enum class Rank { Dated, Reopened, Coming, OpenGoldBlack, OpenBranch, LockedGoldBlack, LockedBranch };

// `data` is null for a board without a record. Sorting reads it for the rank OpenGoldBlack, so
// that rank may be given only to a board that has one, as rankOf does.
struct TmpData {
    std::shared_ptr<BattleAreaData> data;
    const cfbt_battleArea* cfg;
    Rank rank;

    // Of two open gold-black boards, the one that ends later comes first.
    auto sortKey() const { return std::pair(rank, rank == Rank::OpenGoldBlack ? -data->_timestamp : 0); }
};

// Nothing for a board that is not listed.
std::optional<Rank> rankOf(const cfbt_battleArea& cfg, const BattleAreaData* data) {
    switch (cfg.battlePropertyType) {
        case BattlePropertyType::Time:
            // Tested before the record, so a board that has yet to start is listed with or without
            // one. Once started, it needs a record to be listed.
            if (BattleAreaUtils::getStartSeconds(cfg) > 0) return Rank::Coming;
            if (!data) return std::nullopt;
            return data->_isTimeSceneReopen ? Rank::Reopened : Rank::Dated;
        case BattlePropertyType::GoldBlack: return data ? Rank::OpenGoldBlack : Rank::LockedGoldBlack;
        case BattlePropertyType::Level: return data ? Rank::OpenBranch : Rank::LockedBranch;
        default: return std::nullopt;
    }
}

std::vector<TmpData> boardsOfTab(bool isTimeTab) {
    std::vector<TmpData> boards;
    for (const auto& [key, cfg] : DataCfg::cfbt_battleAreas()) {
        // The main board is left out of both tabs. Every other board belongs to exactly one: time
        // boards to the first, the rest to the second.
        if (cfg.battleType == BattleType::battle || isTimeTab != (cfg.battlePropertyType == BattlePropertyType::Time))
            continue;
        const auto data = DB::BattleArea().getData(cfg.battleType);
        if (const auto rank = rankOf(cfg, data.get())) boards.push_back({data, &cfg, *rank});
    }
    // Boards with equal keys keep the order of the config. Ends are negated to sort the later one
    // first: 2000 and 1000 become -2000 and -1000.
    std::ranges::stable_sort(boards, {}, &TmpData::sortKey);
    return boards;
}

}  // namespace

void BattleAreaChoose::setup() {
    closeBtn->onClick.add({this, &BattleAreaChoose::close});
    openTime = GTimeServer::GetLocalTimeStamp();
    // Reading the wish also sets it back to true, so a request for the branch tab holds for one
    // opening.
    isTimeScene = std::exchange(*BattleAreaManager::willIsTimeSceneOnce, true);
    (isTimeScene ? timeSceneToggle : branchSceneToggle)->setOnWithoutNotify(true);
    timeSceneToggle->onValueChanged.add({this, [this](bool isOn) { onTabSwitched(true, isOn); }});
    branchSceneToggle->onValueChanged.add({this, [this](bool isOn) { onTabSwitched(false, isOn); }});
    refresh(false);
    // A purchase changes which banner is due, so it forces a rebuild.
    EEvent::ins().On(EEventName::OnPassBuy, {this, &BattleAreaChoose::OnPassBuy});
}

void BattleAreaChoose::onTabSwitched(bool isTimeTab, bool isOn) {
    // A toggle also reports being turned off. Acting on that would select the tab that the player
    // is leaving.
    if (!isOn) return;
    isTimeScene = isTimeTab;
    refresh(false);
}

void BattleAreaChoose::OnPassBuy(BattlePassType) {
    refresh(true);
}

void BattleAreaChoose::refresh(bool isForce) {
    timeScenesScroll->setActive(isTimeScene);
    branchSceneScroll->setActive(!isTimeScene);
    // The board that has ended may be on the other tab, which must not go on offering it.
    if (isForce) loadTimeSceneFlag = loadBranchSceneFlag = false;
    // Marks the shown tab as built and returns if it was built before, so going back to a tab
    // reuses its entries. After a forced refresh the shown tab is rebuilt now and the other on its
    // next visit.
    if (std::exchange(isTimeScene ? loadTimeSceneFlag : loadBranchSceneFlag, true)) return;

    const Ref<Node> content = isTimeScene ? contentTime : contentBranch;
    for (const auto& old : content->getAllInChildren<BattleAreaItem>(true)) {
        // Hidden first, so the old entry is out of sight even if its destruction takes effect
        // later.
        old->setActive(false);
        old->node()->destroy();
    }
    const std::vector<TmpData> boards = boardsOfTab(isTimeScene);
    for (const TmpData& board : boards) {
        // `cell` is the template; the clone goes under the shown tab's content.
        const Ref<Node> entry = cell->node()->clone(content);
        entry->setActive(true);
        entry->get<BattleAreaItem>()->show(board.data, *board.cfg, this);
    }
    if (isTimeScene) padTimeTab(static_cast<int>(boards.size()));
}

void BattleAreaChoose::padTimeTab(int entryCount) {
    DataCenter::BattlePass& passes = DB::BattlePass();
    // Two entries still count as short, three do not. A short list gets exactly one of the two
    // banners, the pass while it is running and not yet bought, otherwise the default; a longer
    // list gets neither.
    const bool isShort = entryCount <= shortList;
    const bool sellsPass = isShort && passes.getData(BattlePassType::TimePass)->state == ActivityState::During &&
                           !passes.isBuy(BattlePassType::TimePass);
    cellTimePass->setActive(sellsPass);
    // Repeated on every rebuild, because the order of siblings changes as entries are replaced.
    cellTimePass->node()->moveToLast();
    if (sellsPass) cellTimePass->show(BasePass::TimeBattle());
    cellTimeDefault->setActive(isShort && !sellsPass);
    cellTimeDefault->moveToLast();
}

void BattleAreaChoose::enterScene(BattleType battleType) {
    // A second click while the popup is closing must not start another board.
    if (isClosing) return;
    // A board that has been wiped since the list was made would be played for nothing.
    if (!DB::BattleArea().getData(battleType)) return forceRefresh();
    GBattle::init(battleType, BaseScene::canvasTrans(), false);
    LogEvent::ins().Scene_Click();
    close();
}

void BattleAreaChoose::onDestroy() {
    // Without an opening time setup never ran, so there is no visit to log. Otherwise the logged
    // value is the time spent here: opened at 100 and destroyed at 130 gives 30.
    if (!openTime) return;
    AbLoadManager::ins().cleanCache();
    LogEvent::ins().Portal_Close_Click("", GTimeServer::GetLocalTimeStamp() - *openTime);
}
