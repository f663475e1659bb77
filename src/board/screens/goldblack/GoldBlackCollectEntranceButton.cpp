/*
 * Shows the button to the collection book once the player's level allows it, and a red dot while
 * there are new cards. Refresh reads everything anew from DB, so it can run at any time and for
 * any of the events.
 */
#include "board/screens/goldblack/GoldBlackCollectEntranceButton.h"

#include "board/screens/goldblack/GoldBlackCollectPanel.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/board/GoldBlack.h"
#include "data/player/User.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "platform/ui/Button.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(GoldBlackCollectEntranceButton);

void GoldBlackCollectEntranceButton::onCreate() {
    _btn->onClick.add([] { GUIManager::addPop<GoldBlackCollectPanel>(); });
    // A level-up can open the book, a change of account replaces the data, and new cards change
    // the dot.
    for (const auto key :
         {EEventName::LevelUp, EEventName::LoginOrDeleteAccount, EEventName::OnGoldBlackNewGetListChange}) {
        EEvent::ins().On(key, {this, &GoldBlackCollectEntranceButton::Refresh});
    }
    // The events report only later changes, so the first state is set here.
    Refresh();
}

void GoldBlackCollectEntranceButton::Refresh() {
    const bool isOpen = DB::User().Level >= cf_const::values().goldBlackBookOpenLevel;
    _btn->setActive(isOpen);
    _redPoint->setActive(DB::GoldBlack().GetNewGetGoldBlackTotalCount() > 0);

    TeacherManager& teacher = TeacherManager::ins();
    // The guide points at the button, so it needs it visible and the preceding guide finished.
    if (isOpen && teacher.IsFinishedGuide(TeacherType::Special_GoldBlackViewGuideCollect)) {
        teacher.checkSpecial(TeacherType::Special_GoldBlackBookClick, _btn->node());
    }
}
