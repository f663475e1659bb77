/*
 * Binds one table row to one card through an adapter that knows the kind of activity. CreateItem
 * must succeed first, since the refresh methods use the adapter without a check. RefreshItem
 * derives the whole look from the adapter's state, and the countdown tick runs it again, so a card
 * changes state without an event.
 */
#include "activities/entrance/screens/ActivityEntranceItem.h"

#include "activities/entrance/ActivityEntranceBase.h"
#include "config/rows/ActivityRows.h"
#include "framework/language/LanguageExtend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

COMPONENT(ActivityEntranceItem);

// Defined here, where ActivityEntranceBase is complete, as the unique_ptr in the header cannot
// delete a type that is only declared.
ActivityEntranceItem::~ActivityEntranceItem() = default;

std::unique_ptr<ActivityEntranceBase> ActivityEntranceItem::GetEntranceBase() const {
    return ActivityEntranceBase::create(*_entranceCfg);
}

bool ActivityEntranceItem::CreateItem(const cfg_activity_entrance& row) {
    _entranceCfg = &row;
    _entranceBase = GetEntranceBase();
    // The caller must discard a card that returns false, as it has no adapter.
    if (!_entranceBase) return false;

    // Replacing keeps a second CreateItem from stacking handlers, so one tap opens one panel.
    _activityEnterButton->onClick.replace({this, [this] { _entranceBase->ShowPop(); }});
    _entranceBase->setIconAndBg(_activityIcon, _activityBg);
    _entranceBase->setName(_activityName);
    RefreshItem();
    return true;
}

void ActivityEntranceItem::RefreshItem() {
    const AcitivityEntranceState state = _entranceBase->GetEntranceState();
    const bool waits = state == AcitivityEntranceState::Lock || state == AcitivityEntranceState::NoStart;
    _openTimeBar->setActive(waits);
    if (state == AcitivityEntranceState::NoStart) {
        LanguageExtend::SetLang(_activityOpenTime, _entranceCfg->openTime);
    } else if (state == AcitivityEntranceState::Lock) {
        LanguageExtend::SetLang(_activityOpenTime, _entranceCfg->lockInfo, _entranceBase->GetUnlockLevel());
    }
    const bool hasCountdown = dynamic_cast<ITimeLimitActivity*>(_entranceBase.get()) != nullptr;
    _countDownTimeBar->setActive(state == AcitivityEntranceState::Runnig && hasCountdown);
    _activityEnterButton->setActive(state == AcitivityEntranceState::Runnig ||
                                    state == AcitivityEntranceState::Finished);
    self().setState("locked", state == AcitivityEntranceState::Lock);
    // The holds are taken once on entering the running state, not at each tick, and are released
    // as soon as it ends.
    if (state != AcitivityEntranceState::Runnig) {
        panelPictures.clear();
    } else if (panelPictures.empty()) {
        panelPictures = _entranceBase->holdPanelPictures();
    }
    _entranceBase->setDesc(_activityDes);
    RefreshRedPoint();
}

void ActivityEntranceItem::RefreshRedPoint() {
    _redPoint->setActive(_entranceBase->IsShowRedPoint());
}

void ActivityEntranceItem::RefreshCountDownTime() {
    auto* timed = dynamic_cast<ITimeLimitActivity*>(_entranceBase.get());
    if (!timed) return;
    timed->UpdateActivityCountDown(_countDownLabel);
    // The passing of time may have ended the activity, so the bars and the button follow at once.
    RefreshItem();
}
