/*
 * Keeps the entrance button of the time pass in step with the pass: shown or hidden, with or
 * without its red dot. Events, the server time and the static refresh all end in _refresh, which
 * works everything out afresh from the pass record. Live buttons are listed in inses from onCreate
 * to onDestroy, hidden ones included, so that a later refresh can show them again.
 */
#include "activities/pass/screens/TimeBattlePassButton.h"

#include <vector>

#include "activities/pass/BasePass.h"
#include "activities/pass/screens/BasePassPop.h"
#include "board/live/GBattle.h"
#include "config/rows/ActivityRows.h"
#include "data/records/BattlePassData.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/BaseLayer.h"

COMPONENT(TimeBattlePassButton);

namespace {

constexpr float afterLevelUp = 0.1f;

PerRun<std::vector<Ref<TimeBattlePassButton>>> inses;

}  // namespace

void TimeBattlePassButton::refresh() {
    // Works on a copy, so a button created or destroyed during the loop cannot upset the
    // iteration.
    const std::vector<Ref<TimeBattlePassButton>> live = *inses;
    for (const Ref<TimeBattlePassButton>& button : live) {
        if (button) button->_refresh();
    }
}

void TimeBattlePassButton::onCreate() {
    inses->push_back(this);
    button->onClick.add([] { BasePass::TimeBattle().ShowPassPop(); });
    EEvent& events = EEvent::ins();
    for (const EEventName key : {EEventName::OnPassEnd, EEventName::PassLevelRewardGet}) {
        events.On(key, {this, &TimeBattlePassButton::_refresh});
    }
    // The event names a pass type, but it is not looked at: a refresh reads the current state and
    // does no harm when another pass changed.
    events.On(EEventName::OnPassExpChange, {this, [this](BattlePassType) { _refresh(); }});
    events.On(EEventName::OnPassBuy, {this, [this](BattlePassType) { _refresh(); }});
    events.On(EEventName::LevelUp, {this, &TimeBattlePassButton::refreshSoon});
    GTimeServer::OnGotServerTime().add({this, &TimeBattlePassButton::_refresh});
    _refresh();
}

void TimeBattlePassButton::onDestroy() {
    // Also sweeps out entries whose button is already gone.
    std::erase_if(*inses, [this](const Ref<TimeBattlePassButton>& button) { return !button || button == this; });
    GTimeServer::OnGotServerTime().remove({this, &TimeBattlePassButton::_refresh});
}

void TimeBattlePassButton::refreshSoon() {
    // Waits 0.1 s, so the state is read after the level-up event and not in the middle of it.
    GTimer::ins().addDelay({this, &TimeBattlePassButton::_refresh}, afterLevelUp, "RefreshPassEntrance");
}

void TimeBattlePassButton::_refresh() {
    BasePass& pass = BasePass::TimeBattle();
    bool visible = pass.record().state == ActivityState::During;
    if (visible && onlyShowBattle) {
        const Ref<GBattle> active = GBattle::ActiveBattle();
        visible = BaseLayer::IsLayer(MainLayerTypes::Battle) && active && active->battleType() == pass.GetBattleType();
    }
    self().setActive(visible);
    // A hidden button lets go of the pictures it held for the pass's screen.
    if (!visible) return rewardIcons.clear();
    // Loaded when there are none, so repeated refreshes keep the same pictures; an empty result is
    // tried again next time.
    if (rewardIcons.empty()) rewardIcons = BasePassPop::holdPictures(pass, nameOf<BattlePassPop>());
    bool hasReward = false;
    pass.getCanRewardLevel(hasReward);
    redObj->setActive(hasReward);
    if (nameTxt && pass.getCfg()) LanguageExtend::SetLang(nameTxt, pass.getCfg()->name);
}
