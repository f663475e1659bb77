/*
 * Shows one group's messages from a queue, a row at a time. `show` fills the queue, and `showNext`
 * takes its front row and starts that row's timer. An empty queue closes the dialog, which records
 * the group as finished.
 */
#include "shell/tutorial/TeacherBigPanel.h"

#include "config/DataCfg.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "framework/language/LanguageExtend.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"

COMPONENT(TeacherBigPanel);

void TeacherBigPanel::show(int group, Callback<> endCall) {
    std::deque<const cf_teacherBig*> rows;
    for (const cf_teacherBig& row : DataCfg::cf_teacherBigs()) {
        if (row.group == group) rows.push_back(&row);
    }
    if (rows.empty() || DB::User().FinishTeacherBig.Contains(group)) return endCall();

    const Ref<TeacherBigPanel> panel = GUIManager::addPop<TeacherBigPanel>(std::move(endCall));
    panel->groupId = group;
    panel->msgs = std::move(rows);
    panel->showNext();
}

void TeacherBigPanel::setup() {
    skipBtn->onClick.add({this, &TeacherBigPanel::showNext});
}

void TeacherBigPanel::showNext() {
    // After a tap the previous message's timer is still running, and would cut the next message
    // short.
    cor.stop();
    if (msgs.empty()) return close();
    const cf_teacherBig& row = *msgs.front();
    msgs.pop_front();
    LanguageExtend::SetLang(msgTxt, row.msg);
    msgTxt->node()->get<Animator>()->play("fadeIn");
    cor = startRoutine(advanceAfter(static_cast<float>(row.autoTime)));
}

Routine TeacherBigPanel::advanceAfter(float time) {
    co_await seconds(time);
    showNext();
}

void TeacherBigPanel::close() {
    cor.stop();
    // Any close records the group, even with messages left in the queue.
    DB::User().FinishTeacherBig.AddOnce(groupId);
    BasePop::close();
}
