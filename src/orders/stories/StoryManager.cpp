/*
 * Queues the dialog lines of one chapter at a time for a board and shows them one after another
 * from a one-second tick. A chapter enters the queue through addStory, called directly or by
 * checkRoleEnoughDialog, or comes back from the save through recovery. Closing a line takes it off
 * the queue and out of the save, and closing the last one finishes the chapter. The queue is the
 * state that the methods share: while it holds a line, no other chapter can begin.
 */
#include "orders/stories/StoryManager.h"

#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/StoryRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/Story.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "framework/widgets/CustomGrid.h"
#include "orders/OrderManager.h"
#include "orders/OrderNews.h"
#include "orders/cards/OrderBase.h"
#include "platform/core/Lists.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/ShownScreens.h"

namespace {

constexpr float tickTime = 1;
constexpr float dialogShowTime = 5;

// Besides its own kind, any occasion will do for a chapter that was missed on its day.
bool suits(const cf_storyChapter& chapter, StoryChapterType occasion) {
    const StoryChapterType type{chapter.type};
    // A Special chapter gets in by its own kind alone. The others also get in once their day is
    // past: on day 5 an unfinished chapter of day 4 will do for any occasion, one of day 5 will
    // not.
    return type == occasion ||
           (type != StoryChapterType::Special && chapter.day < DB::Order().GetDay(chapter.battleType) &&
            !DB::Story().FinishChpter.Contains(chapter.chapterId));
}

}  // namespace

// Both timers start at their full wait, so neither the first gathering nor the first line is held
// back by a pause that nothing came before.
StoryManager::StoryManager(Ref<GBattle> holder)
    : BattleManagerBase(std::move(holder)),
      roleEnouphTimer(static_cast<float>(cf_const::values().storyRoleEnouphCd)),
      dialogTimer(dialogShowTime) {
    battle->gTimer().addTick({this, &StoryManager::tick}, tickTime, "StoryManager");
}

void StoryManager::recovery() {
    if (isTrigger()) return;
    const std::vector<int>& left = DB::Story().GetSaveDialogs(battle->battleType());
    // Walking the table instead of the saved ids brings the lines back in the table's order, the
    // same order in which addStory queued them.
    for (const cf_storyDialog& line : DataCfg::cf_storyDialogs()) {
        if (lists::contains(left, line.id)) cfgs.push_back(&line);
    }
}

void StoryManager::addStory(const cf_storyChapter& cfg) {
    if (isTrigger() || DB::Story().FinishChpter.Contains(cfg.chapterId)) return;
    // The id is saved beside the lines because chapterFinish reads it from there, perhaps in a
    // later run that took the chapter up through recovery.
    DB::Story().SaveChapterId.Set(battle->battleType(), cfg.chapterId);
    for (const cf_storyDialog& line : DataCfg::cf_storyDialogs()) {
        if (line.chapterId != cfg.chapterId) continue;
        cfgs.push_back(&line);
        DB::Story().addDialog(battle->battleType(), line.id);
    }
}

void StoryManager::checkRoleEnoughDialog(StoryChapterType chapterType) {
    if (isTrigger() || roleEnouphTimer < static_cast<float>(cf_const::values().storyRoleEnouphCd)) return;

    const OrderManager::Cards present = battle->orderManager()->getOrderRoles();
    const auto isPresent = [&](int roleId) { return present.contains(roleId); };
    const cf_storyChapter* largest = nullptr;
    for (const cf_storyChapter* chapter : BtConfigManager::GetCf_storyChapters(battle->battleType())) {
        // The length test comes first, so that roleIds is split only for a chapter that could
        // still win. At equal length the earlier one stays.
        if (largest && chapter->roleIds.size() <= largest->roleIds.size()) continue;
        if (suits(*chapter, chapterType) && std::ranges::all_of(GUtils::strSplit2Int(chapter->roleIds, '|'), isPresent))
            largest = chapter;
    }
    if (!largest) return;

    // Each id was found in `present` above, so at() cannot throw here.
    for (const int roleId : GUtils::strSplit2Int(largest->roleIds, '|'))
        present.at(roleId)->data->hasTriggerDialog = true;
    // With the chapter's lines, which are saved at once.
    DB::Order().saveOrders(battle->battleType(), false);
    roleEnouphTimer = 0;
    dialogType = chapterType == StoryChapterType::Gathering ? "Figure" : "Special";
    addStory(*largest);
}

bool StoryManager::orderHasDialog(const OrderBase& order) const {
    return lists::contains(cfgs, order.data->roleId, &cf_storyDialog::roleId);
}

void StoryManager::tick() {
    // This wait runs on whatever is on screen, while the time of a line below counts only with the
    // board in front and no popup over it.
    roleEnouphTimer += tickTime;
    if (!ShownScreens::layerIs(MainLayerTypes::Battle) || !ShownScreens::noPopShown()) return;
    dialogTimer += tickTime;
    if (dialogTimer < dialogShowTime) return;
    // The beat goes on with an empty queue too, so the first line of a new chapter can take up to
    // five ticks to appear.
    dialogTimer = 0;
    // Closing drops the front line, so without this check a line that was never shown would be
    // lost, or an empty queue would be read.
    if (isLineShown) closeDialog();
    showDialog();
}

void StoryManager::showDialog() {
    // The lines of customers who are not there are passed over.
    while (isTrigger() && !(orderTalking = battle->orderManager()->checkDialogOrder(*cfgs.front()))) closeDialog();
    if (!isTrigger()) return;

    const cf_storyDialog& line = *cfgs.front();
    battle->orderGrid()->resetPos();
    orderTalking->isTalking = isLineShown = true;
    OrderNews::raise({.kind = OrderNews::Kind::LineSaid, .card = orderTalking, .line = &line, .teller = this});
    orderTalking->react("talk");
    battle->orderManager()->refreshOrderState();
    LogEvent::ins().Story_Dialogue(line.id, dialogType);
}

void StoryManager::closeDialog() {
    isLineShown = false;
    OrderNews::raise({.kind = OrderNews::Kind::LineEnded, .teller = this});
    // There is no speaker when showDialog passes over a line.
    if (const Ref<OrderBase> speaker = std::exchange(orderTalking, nullptr)) speaker->isTalking = false;

    DB::Story().delDialog(battle->battleType(), cfgs.front()->id);
    cfgs.pop_front();
    if (isTrigger()) return;
    chapterFinish();
    battle->orderManager()->refreshOrderState();
}

void StoryManager::chapterFinish() {
    DataCenter::Story& saved = DB::Story();
    const int chapterId = saved.GetSaveChapterId(battle->battleType());
    saved.FinishChpter.AddOnce(chapterId);
    saved.SaveChapterId.Set(battle->battleType(), 0);

    const auto& chapters = BtConfigManager::GetCf_storyChapters(battle->battleType());
    const auto chapter = std::ranges::find(chapters, chapterId, &cf_storyChapter::chapterId);
    if (chapter == chapters.end()) return;
    // A biography starts out in UnlockNewBiography and moves to UnlockBiography when it is opened
    // in the role book. One that is still unread is neither added nor logged again.
    for (const int biography : GUtils::strSplit2Int((*chapter)->unlockBiographyId, '|')) {
        if (saved.UnlockNewBiography.Contains(biography)) continue;
        saved.UnlockNewBiography.Add(biography);
        LogEvent::ins().Story_Biography(biography);
    }
}
