/*
 * Lists the shop's offers and counts down to the next restock. The setup starts the timer and
 * builds the entries. When the timer runs out, RefreshExchangeList has the manager renew its data,
 * then restarts the timer, rebuilds the entries and updates the button on the board. Two guides
 * run alongside, the one for the score first and the one for the countdown after it.
 */
#include "board/screens/goldblack/GoldBlackExchangePanel.h"

#include "board/areas/GoldBlackExchangeManager.h"
#include "board/screens/goldblack/GoldBlackExchangeButton.h"
#include "board/screens/goldblack/UIGoldBlackExchangeItem.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(GoldBlackExchangePanel);

void GoldBlackExchangePanel::setup() {
    LogEvent::ins().BlackGoldExchange_Open();
    UpdateView();
    CreateGoldBlackExchangeItemList();
    _closeBtn->onClick.add({this, &GoldBlackExchangePanel::close});

    EEvent::ins().On(EEventName::OnTeacherFinishedClose, {this, &GoldBlackExchangePanel::onGuideFinished});
    TeacherManager::ins().checkSpecial(TeacherType::Special_LookGoldBlackScore, _goldblackScore);
    checkRefreshTimeGuide();
    TopBar::clearAllTopLayer();
}

void GoldBlackExchangePanel::UpdateView() {
    // The previous countdown is stopped first, or two timers could write to the same label.
    _tweener.kill();
    _tweener = GUtils::CDTimerByTimeStamp(_countDownLabel, GoldBlackExchangeManager::nextRefreshTime(),
                                          {this, &GoldBlackExchangePanel::RefreshExchangeList});
}

void GoldBlackExchangePanel::RefreshExchangeList() {
    // The data is renewed before the time is read again: a time that is still not in the future
    // would end a new countdown at once.
    GoldBlackExchangeManager::Instance().RefreshGoldBlackExchangeTimeData();
    // The shop of a player below its level is never restocked, so there is nothing to count down to.
    if (GoldBlackExchangeManager::nextRefreshTime() <= GTimeServer::GetLocalTimeStamp()) {
        return _countDownLabel->node()->parent()->setActive(false);
    }
    UpdateView();
    CreateGoldBlackExchangeItemList();
    GoldBlackExchangeButton::refreshShown();
}

void GoldBlackExchangePanel::CreateGoldBlackExchangeItemList() {
    // The list is emptied as its nodes are destroyed, so that _items holds the entries of the
    // current build alone.
    for (const Ref<Node>& old : std::exchange(_items, {})) old->destroyNow();
    for (const cfg_goldblack_exchange& offer : DataCfg::cfg_goldblack_exchanges()) {
        const Ref<Node> entry = _items.emplace_back(_item->clone(_itemParent));
        entry->setActive(true);
        entry->get<UIGoldBlackExchangeItem>()->InitItem(offer);
    }
}

// The id is ignored, because the check asks for itself whether the score guide is finished.
void GoldBlackExchangePanel::onGuideFinished(int) {
    checkRefreshTimeGuide();
}

void GoldBlackExchangePanel::checkRefreshTimeGuide() {
    TeacherManager& teacher = TeacherManager::ins();
    const Ref<Node> countdown = _countDownLabel->node()->parent();
    // A countdown that RefreshExchangeList has hidden gives the guide nothing to point at.
    if (teacher.IsFinishedGuide(TeacherType::Special_LookGoldBlackScore) && countdown->isActive()) {
        teacher.checkSpecial(TeacherType::Special_GoldBlackExchangeRefreshTime, countdown);
    }
}
