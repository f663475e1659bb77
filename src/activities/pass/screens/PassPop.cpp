/*
 * Runs the pass screen: it shows the period's header, text and countdown, opens the dialog that
 * sells the pass, and passes a purchase on to the rows. setup registers the screen as
 * PassManager's passPop, through which the rows reach the panel, and onDestroy takes it back. A
 * purchase arrives through buySuccCB, updates the sale dialog and the buy button, and goes out
 * again as PassGet. holdPictures is separate from any open screen and works on the template alone.
 */
#include "activities/pass/screens/PassPop.h"

#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "activities/pass/screens/GoldPassPanel.h"
#include "activities/pass/screens/GoldPassPayPop.h"
#include "assets/textures/TextureLoader.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "enums/BattlePassType.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GUIManager.h"

COMPONENT(PassPop);

bool PassPop::canPop() {
    // Outside the battle layer the base rule decides alone. On it, the active board must also be
    // of the battle type, so the screen does not open over other boards or while there is none.
    if (!BaseLayer::IsLayer(MainLayerTypes::Battle)) return BasePop::canPop();
    const Ref<GBattle> active = GBattle::ActiveBattle();
    return active && active->battleType() == BattleType::battle && BasePop::canPop();
}

std::vector<std::shared_ptr<const void>> PassPop::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<PassPop>());
    const auto parts =
        screen ? screen->prototype().findAllBelow({"topBg", "list", "list/freeRewardIcon"}) : std::nullopt;
    // All three parts are needed as patterns for the pictures, so a template that is absent or
    // lacks one of them holds nothing.
    if (!parts) return {};
    const auto& [header, list, rewardIcon] = *parts;
    PicturesOutOfSight pictures("GoldPassPictures");
    if (const cfbt_passPeriod* period = PassPeriodMgr::ins().GetPassPeriadCfg(); period && !period->icon.empty()) {
        const Ref<Image> image = pictures.like(*header);
        TextureLoader::ins().LoadCommonSprite(period->icon, image,
                                              [image](SpritePtr sprite) { image->setSprite(std::move(sprite)); });
    }
    // Both boxes of a row draw their reward as large.
    std::vector<int> rewards;
    for (const cfbt_pass* level : PassPeriodMgr::ins().GetPassCfgs(-1)) {
        for (const int reward : {level->freeReward, level->paidReward}) {
            // Levels often share a reward, and one picture for each reward id is enough.
            if (std::ranges::find(rewards, reward) != rewards.end()) continue;
            rewards.push_back(reward);
            if (const cfbt_reward* const told = DataCfg::cfbt_rewards().find(reward))
                told->setIcon(pictures.like(*rewardIcon), false, false);
        }
    }
    std::vector<std::shared_ptr<const void>> held = pictures.hold(screen.get());
    // The rows' own, which the list binds from its hidden cell, and what the rounded boxes are drawn from.
    std::ranges::move(Ahead::holdPictures(list), std::back_inserter(held));
    std::ranges::move(Ahead::holdShapes(*screen), std::back_inserter(held));
    return held;
}

void PassPop::setup() {
    DataCenter::Pass& pass = DB::Pass();
    pass.IsFirst = false;
    // From here on the rows and the delayed steps of their animations can find this screen.
    PassManager::ins().passPop = this;

    closeBtn->onClick.add({this, &PassPop::close});
    buyButton->onClick.add({this, &PassPop::BuyPass});
    // An owner of the pass gets no buy button from the start; later purchases hide it in BuyPass's
    // callback or in BuyPassSuccess.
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
                                                                                             // The handle is emptied before close, so that
                                                                                             // onDestroy has no finished countdown left to kill.
                                                                                             twTime = {};
                                                                                             close();
                                                                                         }});
}

void PassPop::BuyPass() {
    payPanel = GUIManager::addPop<GoldPassPayPop>();
    // addPop may give no dialog, hence the test. payPanel is kept because both BuyPassSuccess and
    // close need to reach the dialog later.
    if (payPanel) payPanel->buySuccCall = {this, [this] { buyButton->setActive(false); }};
}

void PassPop::BuyPassSuccess() {
    if (payPanel) payPanel->BuySuccess();
    buyButton->setActive(false);
    // Sent last, when the dialog and the button already show the bought state; each PassItem that
    // listens then redraws itself.
    EEvent::ins().Emit(EEventName::PassGet);
}

void PassPop::refreshItems() {
    if (goldPassPanel) goldPassPanel->refreshRows();
}

void PassPop::close() {
    PassManager::ins().PassRedPoint();
    // Paired with the add in setup: once closing has begun, a purchase must no longer call into
    // this screen.
    PassManager::ins().buySuccCB.remove({this, &PassPop::BuyPassSuccess});
    // The dialog that sells the pass goes with the pass, so that nothing is bought for a period that has ended.
    if (payPanel) payPanel->close();
    BasePop::close();
}

void PassPop::onDestroy() {
    // -1 means that setup never took a top bar layer, so there is none to give back.
    if (_topHnad >= 0) TopBar::removeTopLayer(_topHnad, false);
    twTime.kill();
    // Another screen may have registered itself since; its entry must survive the end of this one.
    if (PassManager::ins().passPop == this) PassManager::ins().passPop = nullptr;
}
