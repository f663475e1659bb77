#include "activities/pass/screens/PassPop.h"

#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "activities/pass/screens/GoldPassPanel.h"
#include "activities/pass/screens/GoldPassPayPop.h"
#include "assets/textures/TextureLoader.h"
#include "board/live/GBattle.h"
#include "config/rows/ActivityRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "enums/BattlePassType.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GUIManager.h"

COMPONENT(PassPop);

bool PassPop::canPop() {
    if (!BaseLayer::IsLayer(MainLayerTypes::Battle)) return BasePop::canPop();
    const Ref<GBattle> active = GBattle::ActiveBattle();
    return active && active->battleType() == BattleType::battle && BasePop::canPop();
}

void PassPop::setup() {
    DataCenter::Pass& pass = DB::Pass();
    pass.IsFirst = false;
    PassManager::ins().passPop = this;

    closeBtn->onClick.add({this, &PassPop::close});
    buyButton->onClick.add({this, &PassPop::BuyPass});
    buyButton->setActive(!pass.isBuy());

    const cfbt_passPeriod* period = PassPeriodMgr::ins().GetPassPeriadCfg();
    if (period) LanguageExtend::SetLang(expDescTxt, period->expDesc);
    _topHnad = TopBar::setTopLayer();
    LogEvent::ins().Brund_Pass_Open(BattlePassType::MainPass, pass.PeriodId);
    PassManager::ins().buySuccCB.add({this, &PassPop::BuyPassSuccess});

    if (period && !period->icon.empty()) {
        TextureLoader::ins().LoadCommonSprite(
            period->icon, topBg, {this, [this](SpritePtr sprite) { topBg->setSprite(std::move(sprite)); }});
    }
    twTime = GUtils::CDTimer(timeTxt, PassPeriodMgr::ins().GetActivityEndSeconds() + 1, {this, [this] {
                                                                                             twTime = {};
                                                                                             close();
                                                                                         }});
}

void PassPop::BuyPass() {
    payPanel = GUIManager::addPop<GoldPassPayPop>();
    if (payPanel) payPanel->buySuccCall = {this, [this] { buyButton->setActive(false); }};
}

void PassPop::BuyPassSuccess() {
    if (payPanel) payPanel->BuySuccess();
    buyButton->setActive(false);
    EEvent::ins().Emit(EEventName::PassGet);
}

void PassPop::refreshItems() {
    if (goldPassPanel) goldPassPanel->refreshRows();
}

void PassPop::close() {
    PassManager::ins().PassRedPoint();
    PassManager::ins().buySuccCB.remove({this, &PassPop::BuyPassSuccess});
    // The dialog that sells the pass goes with the pass, so that nothing is bought for a period that has ended.
    if (payPanel) payPanel->close();
    BasePop::close();
}

void PassPop::onDestroy() {
    if (_topHnad >= 0) TopBar::removeTopLayer(_topHnad, false);
    twTime.kill();
    if (PassManager::ins().passPop == this) PassManager::ins().passPop = nullptr;
}
