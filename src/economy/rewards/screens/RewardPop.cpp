/*
 * Grants rewards and shows them in a dialog. The overloads turn a single reward, a table row or a
 * row's id into a list and end in the first tryShow, which leaves the granting to OwedRewards and
 * opens the dialog from its success callback. getRewardPop creates the dialog and init fills it
 * with cells. The list, the cells and the log tag then stay in the dialog until close hands them
 * to RewardFly.
 */
#include "economy/rewards/screens/RewardPop.h"

#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "economy/rewards/OwedRewards.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardFly.h"
#include "framework/events/EEvent.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "services/account/LoginGuideManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(RewardPop);

void RewardPop::tryShow(std::vector<RewardData> datas, const std::string& logtag, OpenCall succCall, bool isOnlyShow,
                        Callback<> failCall, Callback<> closeCall) {
    // Captured by value, because a grant that waits for the server runs this after tryShow has
    // returned. The close callback is attached before succCall receives the pop, so it is in place
    // whatever succCall does with it.
    const auto open = [=] {
        const Ref<RewardPop> pop = getRewardPop(datas, logtag);
        pop->onCloseAction.add(closeCall);
        succCall(pop);
    };
    // Nothing is granted on this path, so failCall is left unused.
    if (isOnlyShow) return open();
    OwedRewards::ins().grant(datas, logtag, false, open, std::move(failCall));
}

void RewardPop::tryShow(const RewardData& data, const std::string& logtag, OpenCall succCall, bool isOnlyShow,
                        Callback<> failCall, Callback<> closeCall) {
    tryShow(std::vector{data}, logtag, succCall, isOnlyShow, failCall, closeCall);
}

void RewardPop::tryShow(const cfbt_reward& cfg, const std::string& logtag, OpenCall succCall, bool isOnlyShow,
                        Callback<> failCall, Callback<> closeCall) {
    tryShow(getDatas(cfg, false, false), logtag, succCall, isOnlyShow, failCall, closeCall);
}

void RewardPop::tryShow(int rewardId, const std::string& logtag, OpenCall succCall, bool isOnlyShow,
                        Callback<> failCall, Callback<> closeCall) {
    const cfbt_reward* cfg = DataCfg::cfbt_rewards().find(rewardId);
    // The id is looked up even with isOnlyShow set, so an unknown one runs failCall in both modes.
    cfg ? tryShow(*cfg, logtag, succCall, isOnlyShow, failCall, closeCall) : failCall();
}

void RewardPop::tryShowActiveBattle(const cfbt_reward& cfg, const std::string& logtag, OpenCall succCall,
                                    bool isOnlyShow, Callback<> failCall, Callback<> closeCall) {
    tryShow(getDatas(cfg, true, true), logtag, succCall, isOnlyShow, failCall, closeCall);
}

int RewardPop::tryShowEarned(std::vector<RewardData> datas, const std::string& logtag, OpenCall succCall,
                             Callback<> owedCall, Callback<> closeCall) {
    // isOnlyShow is true because pay() does the granting; with false the rewards would be granted
    // a second time.
    const auto open = [=] { tryShow(datas, logtag, succCall, true, {}, closeCall); };
    // Booked before payment is tried, so the rewards are on record as owed if pay() cannot settle
    // them. The caller gets the ticket whether or not the payment has finished by then.
    const OwedRewards::Ticket ticket = OwedRewards::ins().promise(datas, logtag);
    OwedRewards::ins().pay(ticket, false, open, std::move(owedCall));
    return ticket;
}

void RewardPop::SaveRewardData(std::vector<RewardData> datas, const std::string& logtag, bool isNotify,
                               Callback<> succCall, Callback<> owedCall) {
    OwedRewards::ins().grant(datas, logtag, isNotify, std::move(succCall), std::move(owedCall));
}

std::vector<RewardData> RewardPop::getDatas(const cfbt_reward& cfg, bool OnlyFitEnergy, bool onlyFitBattleProduct) {
    return cfg.getRewardDatas(OnlyFitEnergy, onlyFitBattleProduct, true);
}

Ref<RewardPop> RewardPop::getRewardPop(std::vector<RewardData> datas, const std::string& logtag) {
    const Ref<RewardPop> pop = GUIManager::addPop<RewardPop>();
    pop->init(std::move(datas), logtag);
    return pop;
}

void RewardPop::init(std::vector<RewardData> rewards, const std::string& tag) {
    datas = std::move(rewards);
    _logTag = tag;
    itemTrans = RewardUtils::setContentShowItems(itemContent, nullptr, datas);
    // With roomyCount at 6, six cells keep the usual layout and seven switch to "many". itemTrans
    // has to be filled first, since this test and popCellsIn both read it.
    self().setState("many", std::ssize(itemTrans) > roomyCount);
    popCellsIn();
}

void RewardPop::popCellsIn() {
    constexpr float firstDelay = 0.15f;
    constexpr float interval = 0.06f;
    constexpr float growSeconds = 0.3f;
    float delay = firstDelay;
    // Scale 0 hides a cell until its turn. std::exchange passes on the current delay and then
    // advances it, so cells start at 0.15, 0.21, 0.27 seconds and so on, and the third is full
    // size at 0.57.
    for (const Ref<Node>& cell : itemTrans) {
        cell->setScale(0);
        tween::scale(cell, 1, growSeconds).ease(Ease::OutBack).delay(std::exchange(delay, delay + interval));
    }
}

void RewardPop::addLights() {
    const TemplatePtr light = Resources::screen("Prefabs/itemLight");
    // Needs the cells that init made, so call it on a pop from getRewardPop or inside succCall. As
    // first child, the light is drawn behind the rest of its cell.
    for (const Ref<Node>& cell : itemTrans) checked::require(light).instantiate(cell)->moveToFirst();
}

void RewardPop::setup() {
    okBtn->onClick.add({this, &RewardPop::close});
}

void RewardPop::close() {
    // A second press while the dialog is closing would otherwise launch the same icons again.
    if (isClosing) return;
    BasePop::close();
    // The flights take the dialog's own cells, so these must still exist after BasePop::close has
    // run.
    RewardFly::AllRewardFly(itemTrans, _logTag, datas, true);
    LoginGuideManager::Instance().TryPop();
}

void RewardPop::onDestroy() {
    EEvent::ins().Emit(EEventName::RewardPopDestory);
}
