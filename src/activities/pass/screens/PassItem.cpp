/*
 * Draws one level's row and handles its taps: claiming the free and paid rewards, showing tips,
 * and buying the next level with gems. The list reuses rows, so Init may be called again with
 * another level; SetView then redraws everything from the pass data and replaces the click
 * handlers. Indexes count from 0, so a row is reached when its index is below curLevel, and the
 * row whose index equals curLevel carries the unlock line. OnceAniPlay in PassManager and
 * arrivedRows are shared by the rows and decide whether that line plays its arrival.
 */
#include "activities/pass/screens/PassItem.h"

#include <set>

#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "activities/pass/screens/GoldPassPanel.h"
#include "activities/pass/screens/PassPop.h"
#include "board/screens/hud/WordFly.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/player/User.h"
#include "economy/rewards/RewardUtils.h"
#include "enums/BattlePassType.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/motion/TweenMgr.h"
#include "framework/time/GTimer.h"
#include "framework/widgets/MyButtonLongPress.h"
#include "offers/gifts/GiftManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/dialogs/TalkTip.h"

COMPONENT(PassItem);

namespace {

constexpr float quickPress = 0.1f;
constexpr float slowPress = 0.3f;
constexpr float tipHeight = 0.7f;
constexpr float unlockLineSeconds = 0.8f;
constexpr float boughtLockSeconds = 0.8f;

// Rows that have played their arrival in this run, by level.
PerRun<std::set<int>> arrivedRows;

// An id without a reward row gives an empty list, which the icon setters take as nothing to draw.
std::vector<RewardData> rewardsOf(int rewardId) {
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(rewardId);
    return row ? row->getRewardDatas(false, false, true) : std::vector<RewardData>();
}

void play(const Ref<Node>& node, std::string_view clip, bool loop) {
    if (const Ref<Animator> animator = node->get<Animator>()) animator->play(clip, loop);
}

}  // namespace

void PassItem::Init(const cfbt_pass& row, int rowIndex) {
    cfg = &row;
    index = rowIndex;
    SetView();
    // A reused row comes through here repeatedly; the flag keeps it to one subscription for its
    // whole life.
    if (!std::exchange(listening, true)) EEvent::ins().On(EEventName::PassGet, {this, &PassItem::OpenUnLockAnimation});
}

void PassItem::onDestroy() {
    EEvent::ins().Off(EEventName::PassGet, {this, &PassItem::OpenUnLockAnimation});
}

void PassItem::SetView() {
    if (!cfg) return;
    SetReceiveView();
    const std::string level = std::to_string(cfg->ID);
    _locktext->setText(level);
    _Unlocktext->setText(level);
    const bool reached = PassManager::ins().IsUnlock(index);
    _Unlocktext->setActive(reached);
    _locktext->setActive(!reached);
    SetUnlockLine();
    SetFreeRewardIcon();
    SetPaidRewardIcon();
    wireButtons();
}

// Also runs on its own after a claim, since a claim changes the signs and the claim buttons but
// not the level texts or the unlock line.
void PassItem::SetReceiveView() {
    DataCenter::Pass& pass = DB::Pass();
    // With curLevel at 3, rows 0 to 2 are reached and row 3 is the next to unlock.
    const bool reached = index < PassManager::ins().curLevel();
    _fillImage->setFillAmount(reached ? 1 : 0);
    isUnlockSign2->setActive(reached);
    freeSignObj->setActive(pass.isFreeReward(index));
    freeReceiveBtn->setActive(reached && !pass.isFreeReward(index));
    paidSignObj->setActive(pass.isPaidReward(index));
    // The paid side needs three things at once: the level reached, the reward not yet claimed, and
    // the pass bought.
    paidReceiveBtn->setActive(reached && !pass.isPaidReward(index) && pass.isBuy());
    self().setState("reached", reached);
    lockAnim->setActive(!pass.isBuy());
    if (!pass.isBuy()) play(lockAnim, "lock_idle", true);
}

void PassItem::SetUnlockLine() {
    PassManager& manager = PassManager::ins();
    if (index != manager.curLevel()) return lineAni->setActive(false);
    lineAni->setActive(true);
    const Ref<Node> button = lineAni->at("Button");
    button->setActive(true);
    // The arrival plays once for a level in a run, and not while OnceAniPlay is set. Later binds
    // of the same row go straight to the idle loop, so scrolling does not replay it.
    if (manager.OnceAniPlay || arrivedRows->contains(cfg->ID)) {
        play(lineAni, "1-idle", true);
    } else {
        play(lineAni, "1-show", false);
        arrivedRows->insert(cfg->ID);
        once = true;
        manager.OnceAniPlay = true;
    }

    const cfbt_pass* next = manager.GetNextUnlockGem();
    // Without a next level to buy, the line stays visible and its button alone is hidden.
    if (!next) return button->setActive(false);
    const int gemCost = next->gemCost;
    button->at("Text")->setActive(true);
    button->get<Text>("Text")->setText(std::to_string(gemCost));
    button->at("Image")->setActive(true);
    // replace, not add: the row is drawn many times, and added handlers would pile up, each with
    // the gem cost of an earlier draw.
    button->get<Button>()->onClick.replace({this, [this, gemCost] { onUnlockClick(gemCost); }});
}

void PassItem::onUnlockClick(int gemCost) {
    PassManager& manager = PassManager::ins();
    const int levelBefore = manager.curLevel();
    if (DB::User().getItem(MyItemType::Gems) < gemCost) return GiftManager::ins().PopGemsGift(MyItemType::Gems);

    // The button goes before the purchase, so a second tap cannot start another one. Clearing
    // OnceAniPlay lets the next level's row play its arrival.
    lineAni->at("Button")->setActive(false);
    manager.OnceAniPlay = false;
    // The rest runs for the level, not for this row: the list may hand the row to another level meanwhile.
    const auto unlocked = [levelBefore, gemCost] {
        LogEvent::ins().Brund_Pass_Cost(BattlePassType::MainPass, PassManager::ins().curLevel(), levelBefore, gemCost);
    };
    manager.UnlockNextLevel(gemCost, unlocked);
    // An unchanged level means that nothing was unlocked by the time the call returned. The flag
    // is put back, and SetView brings the button back for another try.
    if (manager.curLevel() == levelBefore) {
        manager.OnceAniPlay = true;
        return SetView();
    }
    // The bar and the level text follow at once; false keeps the list from scrolling away under
    // the animation.
    if (manager.passPop && manager.passPop->panel()) manager.passPop->panel()->SetLevelView(false);
    play(lineAni, "1-out", false);
    // The delayed steps hold the two nodes and not this row, and test them when they run, because
    // the screen may be gone by then. The line leaves for 0.8 s, then the fill runs for 0.8 s, so
    // the list is refreshed about 1.6 s after the tap.
    const Ref<Node> line = lineAni;
    const Ref<Image> fill = _fillImage;
    GTimer::ins().addDelay(
        [line, fill] {
            if (line) line->setActive(false);
            const auto setFill = [fill](float value) {
                if (fill) fill->setFillAmount(value);
            };
            TweenMgr::NumberToF(unlockLineSeconds, 0, 1, setFill).onComplete([] {
                // The screen is looked up again here, since PassPop clears passPop when it is
                // destroyed.
                if (const Ref<PassPop> pop = PassManager::ins().passPop) pop->refreshItems();
            });
        },
        unlockLineSeconds, "gold pass unlock line animation");
}

void PassItem::SetFreeRewardIcon() {
    const std::vector<RewardData> rewards = rewardsOf(cfg->freeReward);
    if (rewards.empty()) return;
    // A reward row may hold several entries; the box draws the first.
    rewards.front().setIconAndNum(freeRewardIcon, freeRewardNum);
    SetShowRewardCount(rewards.front(), freeRewardNum, _textFreeRewardTip);
}

void PassItem::SetPaidRewardIcon() {
    const std::vector<RewardData> rewards = rewardsOf(cfg->paidReward);
    if (rewards.empty()) return;
    rewards.front().setIconAndNum(paidRewardIcon, paidRewardNum);
    SetShowRewardCount(rewards.front(), paidRewardNum, _textPaidRewardTip);
}

// An item's count reads as the item counts it; a product's as the icon set it. The tip text stays hidden.
void PassItem::SetShowRewardCount(const RewardData& reward, const Ref<Text>& num, const OptionalRef<Text>& tip) {
    if (reward.type == RewardType::MyItem) num->setText(RewardUtils::getFormatCount(reward.itemType, reward.count));
    if (tip) tip->setActive(false);
}

void PassItem::showTip(const char* key) {
    WordFly::ShowPassItemTips(GWord::get(key), _tipsTransform->worldPosition());
}

void PassItem::wireButtons() {
    // Fixed when the row is drawn, so a change of level reaches these handlers through the next
    // SetView. Whether a reward is claimed or the pass is bought is read at the tap instead.
    const bool canGetReward = index < PassManager::ins().curLevel();
    const int level = index;

    freeReceiveBtn->onClick.replace({this, [this, level] {
                                         PassManager::ins().claimReward(level, true);
                                         SetReceiveView();
                                     }});
    paidReceiveBtn->onClick.replace({this, [this, level] {
                                         PassManager::ins().claimReward(level, false);
                                         SetReceiveView();
                                     }});

    freeBox->onClick.replace({this, [this, canGetReward] {
                                  if (freeSignObj->isActive()) return showTip("lang427");
                                  if (!canGetReward) showTip("lang429");
                              }});
    paidBox->onClick.replace({this, [this, canGetReward] {
                                  // The order picks the tip: claimed comes first, then a pass not
                                  // bought, then a level not reached. A tap on an owned, reached
                                  // and unclaimed box shows no tip, as claiming has its own
                                  // button.
                                  if (paidSignObj->isActive()) return showTip("lang427");
                                  if (!DB::Pass().isBuy()) {
                                      play(lockAnim, "lock_click", true);
                                      return showTip(canGetReward ? "lang430" : "lang428");
                                  }
                                  if (!canGetReward) showTip("lang429");
                              }});

    for (const auto& [box, desc] :
         {std::pair{freeBox, &cfbt_pass::freeDesc}, std::pair{paidBox, &cfbt_pass::paidDesc}}) {
        // Reached levels answer a hold after 0.1 s, the others after 0.3 s.
        box->LongPressTime = canGetReward ? quickPress : slowPress;
        const Ref<MyButtonLongPress> pressed = box;
        box->onLongPress = {this, [this, pressed, desc] {
                                // desc points to a member of the row type, so one handler serves
                                // both boxes, and cfg is read at the press, giving the text of the
                                // level the row shows then.
                                TalkTip::show(pressed->node()->worldPosition() + Vec2(0, tipHeight),
                                              GWord::get((*cfg).*desc), false);
                            }};
        box->onPressUp = {this, [] { TalkTip::hide(); }};
    }
}

// Each bound row hears PassGet for itself, so the paid claim buttons are worked out again without
// a refresh of the list.
void PassItem::OpenUnLockAnimation() {
    if (!cfg) return;
    play(lockAnim, "unlock_idle", true);
    const Ref<Node> lock = lockAnim;
    GTimer::ins().addDelay(
        [lock] {
            if (lock) lock->setActive(false);
        },
        boughtLockSeconds, "gold pass bought");
    SetView();
}
