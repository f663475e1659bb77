/*
 * Draws the rows of a level pass and handles buying a level and claiming its rewards. A row
 * derives its state from the reached level and passes the pass and level on to its cells, which
 * work out their own state from the same record. Buying plays through in steps on the row, then
 * announces the level by event; the cells of that level and the row of the next one answer it by
 * refreshing. The list binds rows anew for other levels, so listeners are hooked once in onCreate
 * and everything tied to a level is set in init.
 */
#include "activities/pass/screens/BattlePassRows.h"

#include "activities/pass/BasePass.h"
#include "assets/ResourceLoader.h"
#include "board/screens/hud/WordFly.h"
#include "chance/wishing/screens/WishingPop.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "data/records/BattlePassData.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/motion/TweenMgr.h"
#include "framework/time/GTimer.h"
#include "framework/widgets/MyButtonLongPress.h"
#include "platform/animation/Animator.h"
#include "platform/core/Lists.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/dialogs/TalkTip.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(BattlePassLevelItem);
COMPONENT(BattlePassCell);

namespace {

constexpr float showBuyAgainSeconds = 0.7f;
constexpr float buyOutSeconds = 0.9f;
constexpr float fillSeconds = 0.6f;
constexpr float unlockHideSeconds = 0.6f;
constexpr float quickPress = 0.1f;
constexpr float slowPress = 0.3f;
constexpr float tipHeight = 0.7f;

// Does nothing for a null node or one without an Animator, so callers can pass the optional lock
// unchecked.
void play(const Ref<Node>& node, std::string_view clip, bool loop = false) {
    if (const Ref<Animator> animator = node ? node->get<Animator>() : nullptr) animator->play(clip, loop);
}

void queue(const Ref<Node>& node, std::string_view clip, bool loop = true) {
    if (const Ref<Animator> animator = node ? node->get<Animator>() : nullptr) animator->queue(clip, loop);
}

}  // namespace

// The row.

void BattlePassLevelItem::onCreate() {
    buyBtn->onClick.add({this, &BattlePassLevelItem::onBuyClick});
    EEvent::ins().On(EEventName::BattlePassLevelUnlock, {this, &BattlePassLevelItem::onLevelUnlock});
}

void BattlePassLevelItem::onDestroy() {
    tw.kill();
}

// Runs whenever the list binds this row, also to another level. The old fill is stopped first, or
// it would go on writing to the new level's bar.
void BattlePassLevelItem::init(BasePass& shown, const cfbt_battlePassLevel& row) {
    pass = &shown;
    cfg = &row;
    tw.kill();
    refresh(false);
}

void BattlePassLevelItem::refresh(bool isUnlocking) {
    if (!pass || !cfg) return;
    const int reached = pass->record().level;
    // With level 4 reached, rows up to 4 are Unlock, row 5 is Locking and can be bought, and rows
    // from 6 on are Locked.
    state = reached >= cfg->level       ? LevelState::Unlock
            : cfg->level == reached + 1 ? LevelState::Locking
                                        : LevelState::Locked;
    const std::string level = std::to_string(cfg->level);
    levelUnlockTxt->setText(level);
    levelLockTxt->setText(level);
    levelLockTxt->setActive(state != LevelState::Unlock);
    levelUnlockTxt->setActive(state == LevelState::Unlock);
    levelBgUnLockTag->setActive(state == LevelState::Unlock);
    proFill->setFillAmount(state == LevelState::Unlock ? 1 : 0);

    // Only the row that can be bought asks for its price; on the others the price keeps its old
    // value.
    if (state == LevelState::Locking) {
        buyCount = pass->getBuyLevelItem(cfg->level, buyItemType);
        ResourceLoader::GetMyItemIcon(buyIcon, buyItemType);
        buyPrice->setText(std::to_string(buyCount));
    }
    // Taken when the level before this one has just been unlocked. The buy button stays hidden for
    // showBuyAgainSeconds while the line plays its entry.
    if (isUnlocking) {
        levelUnLockObj->setActive(true);
        buyBtn->setActive(false);
        play(lineAnim, "1-show");
        queue(lineAnim, "1-idle");
        const Ref<Button> button = buyBtn;
        GTimer::ins().addDelay(
            [button] {
                // The row may be gone when the delay ends, so the reference is tested first.
                if (button) button->setActive(true);
            },
            showBuyAgainSeconds, "lineAnim");
    } else {
        buyBtn->setActive(true);
        levelUnLockObj->setActive(state == LevelState::Locking);
        play(lineAnim, "1-idle", true);
    }
    // The cells are set up again with each refresh, so they follow both a new level and a changed
    // record.
    for (const Ref<BattlePassCell>& cell : cells) cell->init(*pass, *cfg);
}

void BattlePassLevelItem::onBuyClick() {
    // Only the level right after the reached one can be bought; buyLevel is not told which level
    // was clicked.
    if (!pass || state != LevelState::Locking) return;
    const Ref<BattlePassLevelItem> row = this;
    // The animation runs on the row, and is dropped if the list hands the row to another level meanwhile.
    const int level = cfg->level;
    pass->buyLevel([row, level] {
        // Without a row to animate, the event is sent at once, so the other rows and cells still
        // learn of the new level.
        if (!row || !row->cfg || row->cfg->level != level) {
            return EEvent::ins().Emit(EEventName::BattlePassLevelUnlock, level);
        }
        // Hidden at once, so that the button cannot be clicked again during the steps below. For
        // level 5 these are: the line leaves for 0.9 seconds, the progress event moves the
        // screen's header bar, this row's bar fills in 0.6 seconds, and the unlock event for 5
        // opens row 6.
        row->buyBtn->setActive(false);
        play(row->lineAnim, "2-out");
        GTimer::ins().addDelay(
            {row.get(),
             [row, level] {
                 row->levelUnLockObj->setActive(false);
                 EEvent::ins().Emit(EEventName::BattlePassLevelUnlockProgress, level);
                 row->tw =
                     TweenMgr::NumberToF(fillSeconds, 0, 1,
                                         {row.get(), [row](float value) { row->proFill->setFillAmount(value); }}, row)
                         .onComplete({row.get(), [row, level] {
                                          EEvent::ins().Emit(EEventName::BattlePassLevelUnlock, level);
                                          // Comes last, to settle this row in the state that the
                                          // record now gives it.
                                          row->refresh(false);
                                      }});
             }},
            buyOutSeconds, "buyBtn lineAnim");
    });
}

void BattlePassLevelItem::onLevelUnlock(int level) {
    // The event names the level just gained, so the row after it becomes the one to buy: level 5
    // wakes row 6. The bought row refreshes itself at the end of its animation.
    if (cfg && cfg->level == level + 1) refresh(true);
}

// The cell.

void BattlePassCell::onCreate() {
    gotButton->onClick.add({this, &BattlePassCell::onClaim});
    tipButton->onClick.add({this, &BattlePassCell::onTip});
    EEvent::ins().On(EEventName::BattlePassLevelUnlock, {this, &BattlePassCell::onLevelUnlock});
}

void BattlePassCell::start() {
    // Holding the button shows the reward's description above it until release, while a plain
    // click goes to onTip. The texts are read at the time of the press, since the cell may have
    // been bound to another level.
    tipButton->onLongPress = {this, [this] {
                                  if (!cfg) return;
                                  const std::string& desc = isFreeReward ? cfg->freeDesc : cfg->paidDesc;
                                  TalkTip::show(tipButton->node()->worldPosition() + Vec2(0, tipHeight),
                                                GWord::get(desc), false);
                              }};
    tipButton->onPressUp = {this, [] { TalkTip::hide(); }};
}

void BattlePassCell::init(BasePass& shown, const cfbt_battlePassLevel& row) {
    pass = &shown;
    cfg = &row;
    const int rewardId = isFreeReward ? row.freeReward : row.paidReward;
    cfgReward = DataCfg::cfbt_rewards().find(rewardId);
    // The cell still works without the reward's row: its state is drawn as usual and its number is
    // left blank.
    if (!cfgReward) Log::error("BattlePassCell no this reward id: {}", rewardId);
    refresh(false);
}

void BattlePassCell::refresh(bool isUnlock) {
    if (!pass || !cfg) return;
    const BattlePassData& saved = pass->record();
    const bool bought = pass->isBuy();
    const std::vector<int>& claimed = isFreeReward ? saved.freeLevelRewards : saved.paidLevelRewards;
    // The reached level and the purchase are checked before the claimed list. With level 4 reached
    // and the pass unbought, the free reward of 3 can be claimed, the paid one of 3 cannot, and
    // neither can those of 5.
    if (cfg->level > saved.level || (!isFreeReward && !bought)) {
        state = CellState::CantNotGet;
    } else {
        state = lists::contains(claimed, cfg->level) ? CellState::Got : CellState::CanGet;
    }
    gotTag->setActive(state == CellState::Got);
    gotButton->setActive(state == CellState::CanGet);
    // A claimable reward shows its description after a shorter hold, 0.1 seconds instead of 0.3.
    tipButton->LongPressTime = state == CellState::CanGet ? quickPress : slowPress;

    TeacherManager& teacher = TeacherManager::ins();
    // The guide points only at a free reward that can be claimed now, above level 0, and only
    // after the entrance guide is finished.
    if (isFreeReward && state == CellState::CanGet && cfg->level > 0 &&
        teacher.IsFinishedGuide(TeacherType::Special_WishEntrance)) {
        teacher.checkSpecial(TeacherType::Special_WishPassRewardDes, gotButton->node());
    }
    // A cell may have no lock at all, as the field is optional.
    if (lockAnim) {
        if (isUnlock && state == CellState::CanGet) {
            play(lockAnim, "unlock");
            const Ref<Node> lock = lockAnim;
            GTimer::ins().addDelay(
                [lock] {
                    if (lock) lock->setActive(false);
                },
                unlockHideSeconds, "lockAnim");
        } else {
            // Once the pass is bought no lock is shown, even on levels not yet reached.
            lockAnim->setActive(!bought && state == CellState::CantNotGet);
        }
    }
    if (cfgReward) {
        cfgReward->setIconAndNum(icon, num, false, false);
    } else {
        num->setText("");
    }
    self().setState("got", state == CellState::Got);
}

void BattlePassCell::onTip() {
    // A claimable reward needs no explanation.
    if (!pass || state == CellState::CanGet) return;
    const char* key = "lang427";
    if (state == CellState::CantNotGet) {
        // Here the level itself is still to be reached. An unbought paid reward gets the hint for
        // its type of pass instead, even if its level is not reached either.
        if (isFreeReward || pass->isBuy()) {
            key = "lang429";
        } else {
            key = pass->PassType() == BattlePassType::TimePass ? "lang100143" : "lang100144";
        }
        play(lockAnim, "lock_click");
        queue(lockAnim, "lock_idle");
    }
    WordFly::ShowPassItemTips(GWord::get(key), Vec2(0, -2));
}

void BattlePassCell::onClaim() {
    // Ends the guide on the click itself, before the check below, so it does not stay open when
    // there is nothing to claim.
    TeacherManager::ins().finishSpecial(TeacherType::Special_WishPassRewardDes);
    if (!pass || state != CellState::CanGet) return;
    // Once the reward is taken, the wishing pool's screen shows the way back to the pool.
    pass->claim(cfg->level, isFreeReward, [] {
        // The callback captures nothing of the cell, and does nothing when the wishing window is
        // not open.
        const Ref<WishingPop> window = WishingPop::Ins();
        if (!window || !TeacherManager::ins().IsFinishedGuide(TeacherType::Special_WishPassRewardDes)) return;
        TeacherManager::ins().checkSpecial(TeacherType::Special_WishTabClick,
                                           window->GetTabButtonClick(WishingPopTab::WishingPool));
    });
    // Reads the state from the record again, so a claim already entered there shows at once.
    refresh(false);
}

void BattlePassCell::onLevelUnlock(int level) {
    // Unlike the row, which waits for the level before its own, a cell answers to its own level,
    // whose rewards have just come within reach.
    if (cfg && cfg->level == level) refresh(true);
}
