/*
 * Starts tutorial guides one at a time and records the finished ones. `setup` indexes the
 * unfinished rows, `candidate` picks one by type, and `startGuide` claims the single slot at once,
 * though the overlay follows after a short delay. `finishSpecial` ends the guide through `record`,
 * or merely dismisses the overlay when another type is reported. `isGuiding`, `cfgSpecial` and
 * `pendingShow` together hold the state of the running guide.
 */
#include "shell/tutorial/TeacherManager.h"

#include "config/DataCfg.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GGLog.h"
#include "platform/core/FrameTime.h"
#include "platform/core/PerRun.h"
#include "services/analytics/LogEvent.h"
#include "shell/login/screens/LoginDataCompare.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/GUIManager.h"

namespace {
// Lets the screen that asked for a guide settle first.
constexpr float showDelay = 0.1f;

constexpr TeacherType firstBuildGuides[] = {TeacherType::Special_Build_HomeClick, TeacherType::Special_Build_TaskClick,
                                            TeacherType::Special_Build_BuildClick,
                                            TeacherType::Special_Build_GameClick};
PerRun<TeacherManager::Hooks> installed;

}  // namespace

TeacherManager::Hooks& TeacherManager::hooks() {
    return *installed;
}

void TeacherManager::setup() {
    for (const cf_teacher& row : DataCfg::cf_teachers()) {
        // `isFinished` reads only FinishTeacherIds, so ids from the other list are carried over
        // before the check.
        if (DB::User().FinishTeachers.Contains(row.id)) DB::User().FinishTeacherIds.AddOnce(row.id);
        if (isFinished(row.id)) continue;
        if (row.selfId > 0) productTeacherCfgs.getOrAdd(row.selfId).push_back(&row);
        // This map keeps one row per type, the last one read, so tap and drag rows are reached
        // through their `selfId` instead.
        if (row.type != TeacherType::Product_Click && row.type != TeacherType::Product_Drag)
            teacherCfgs[row.type] = &row;
    }
}

bool TeacherManager::isFinished(int id) {
    return DB::User().FinishTeacherIds.Contains(id);
}

bool TeacherManager::IsFinishedGuide(TeacherType tp) const {
    // The type's number serves as the row id, so the answer holds for guides whose two numbers
    // agree.
    return isFinished(static_cast<int>(tp));
}

void TeacherManager::skipSpecial(TeacherType tp) {
    // Both are tested because `cfgSpecial` outlives a dismissed guide.
    if (isGuiding && cfgSpecial && cfgSpecial->type == tp) return;
    if (const auto found = teacherCfgs.find(tp); found != teacherCfgs.end())
        DB::User().FinishTeacherIds.AddOnce(found->second->id);
}

void TeacherManager::ResetSpecialGuide(TeacherType tp) {
    DB::User().FinishTeacherIds.Remove(static_cast<int>(tp));
}

bool TeacherManager::isCanShowNotice() const {
    return std::ranges::all_of(firstBuildGuides, [this](TeacherType tp) { return IsFinishedGuide(tp); });
}

const cf_teacher* TeacherManager::candidate(TeacherType tp) const {
    const auto found = teacherCfgs.find(tp);
    if (isGuiding || found == teacherCfgs.end()) return nullptr;
    const cf_teacher* guide = found->second;
    // The level limit is inclusive: with a limit of 5, a player at level 5 still gets the guide
    // and one at level 6 does not.
    return isFinished(guide->id) || DB::User().Level > guide->maxTriggerLevel ? nullptr : guide;
}

bool TeacherManager::checkSpecial(TeacherType tp, const Ref<Node>& target, const Ref<Node>& secondTarget) {
    const cf_teacher* guide = candidate(tp);
    return guide && startGuide(*guide, target, secondTarget);
}

void TeacherManager::checkBuild(TeacherType tp, const Ref<Node>& target) {
    if (candidate(tp) && hooks().goldPaysRoomStep()) checkSpecial(tp, target);
}

bool TeacherManager::startGuide(const cf_teacher& guide, const Ref<Node>& target, const Ref<Node>& secondTarget) {
    if (isGuiding || !target || !target->isActiveInHierarchy()) return false;

    std::vector targets{target};
    if (secondTarget) targets.push_back(secondTarget);
    cfgSpecial = &guide;
    const auto show = [this, &guide, targets] {
        // The player must be free to choose a save, so that question dismisses guides, also those that come after it.
        if (GUIManager::findPop<LoginDataCompare>()) {
            // The slot is freed without recording the guide, so it can be asked for again.
            isGuiding = false;
        } else {
            GGLog::ins().LogFormat("teacher id: {0}", guide.id);
            TeacherPanel::show(guide, targets);
        }
        // Cleared only after `show`, which first hides any older overlay. If that belonged to the
        // same row, `onOverlayLost` would otherwise free the slot.
        pendingShow = {};
    };
    pendingShow = {this, show};
    GTimer::ins().addDelay(pendingShow, showDelay, "TeacherManager _check");
    LogEvent::ins().Game_Guide(guide.id, false);
    // Set before the overlay exists, so that a second request during the delay is refused.
    isGuiding = true;
    return true;
}

bool TeacherManager::finishSpecial(TeacherType tp) {
    if (teacherFrameCount == FrameTime::frame()) return false;
    // `isGuiding` is not asked, so a guide whose overlay was dismissed is still recorded when its
    // own type is reported.
    if (cfgSpecial && cfgSpecial->type == tp) {
        record(*cfgSpecial);
        return true;
    }
    // With no overlay open, another type changes nothing, and a guide still waiting for its delay
    // goes on.
    if (TeacherPanel::ins()) {
        isGuiding = false;
        TeacherPanel::hide();
    }
    return false;
}

void TeacherManager::record(const cf_teacher& guide) {
    // All is put away first, as the overlay's closing and the event's listeners may start the next guide.
    if (pendingShow) GTimer::ins().removeDelay(std::exchange(pendingShow, {}));
    // `guide` refers to the row itself, so it stays valid after this pointer is cleared.
    cfgSpecial = nullptr;
    isGuiding = false;
    teacherFrameCount = -1;
    DB::User().FinishTeacherIds.AddOnce(guide.id);

    TeacherPanel::hide();
    LogEvent::ins().Game_Guide(guide.id, true);
    EEvent::ins().Emit(EEventName::OnTeacherFinishedClose, guide.id);
}

void TeacherManager::onOverlayLost(const cf_teacher& guide) {
    // The loss of an older guide's overlay must not free the slot of the current one.
    if (cfgSpecial == &guide && !pendingShow) isGuiding = false;
}
