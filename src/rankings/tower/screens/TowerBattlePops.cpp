/*
 * Carries the dialogs around a tower level: the notice of a cleared level, the choice of a buff,
 * the offer before a run, the list of buffs held, the retry after a failure and the payout that
 * ends a run. A cleared level leads from the notice to the choice, which then calls show(false) on
 * the open level screen for the next one. The failure and payout dialogs answer instead through a
 * callback given to their show, and that callback closes the level screen. The run's state stays
 * in TowerManager and the player's data. While a purchase, an ad or a payout is pending, flags
 * such as isTaking and isPaying turn further clicks away.
 */
#include "rankings/tower/screens/TowerBattlePops.h"

#include "assets/ResourceLoader.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardFly.h"
#include "enums/ADPlacement.h"
#include "enums/MyItemType.h"
#include "enums/TeacherType.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtils.h"
#include "framework/widgets/MyButtonLongPress.h"
#include "platform/core/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rankings/tower/TowerManager.h"
#include "rankings/tower/TowerUtils.h"
#include "rankings/tower/screens/TowerBattlePanel.h"
#include "shell/GameManager.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/ShownDialog.h"

COMPONENT(TowerBattleLevelFinish);
SHOWN_DIALOG(TowerBattleLevelFinish);
COMPONENT(TowerBattleBuffCell);
COMPONENT(TowerBattleBuffChoose);
SHOWN_DIALOG(TowerBattleBuffChoose);
COMPONENT(TowerBattleBuffChooseStart);
COMPONENT(TowerBattleBuffHasNow);
COMPONENT(TowerBattleFailed);
COMPONENT(TowerBattleEnd);

namespace {

constexpr float levelFinishWait = 1.0f;
// Added to the pressed cell's world height, so that the tip stands above the cell.
constexpr float tipHeight = 2.5f;
// Compared with the id of the level's row: row 1 gets no offer, row 2 is the first that does.
constexpr int startOfferAbove = 1;
constexpr const char* runTag = "TowerChallenge";
// The kinds listed as in force, in the order of their lines. A new buff kind has to be added here
// too, or its count does not show.
constexpr MyItemType buffItems[] = {MyItemType::BuffCreatorCdLess, MyItemType::BuffMergeDoubleProduct,
                                    MyItemType::BuffMergeProductHigher, MyItemType::BuffClickDoubleProduct};

TowerManager& tower() {
    return TowerManager::ins();
}

// Both bounds are markers around the buff kinds and do not count as buffs themselves.
bool isBuffItem(MyItemType kind) {
    return kind > MyItemType::_BuffStart && kind < MyItemType::_BuffEnd;
}

// An item's description with its strength, the line breaks of the table taken out.
std::string buffWords(MyItemType kind, int count) {
    const cf_myItems* row = DataCfg::cf_myItemss().find(kind);
    if (!row) return {};
    std::string words = formatText(GWord::get(row->desc), count);
    // The table writes a break as two characters, a backslash and an n, so two are erased at each
    // find. Nothing takes their place: "a\nb" becomes "ab".
    for (size_t at = words.find("\\n"); at != std::string::npos; at = words.find("\\n")) words.erase(at, 2);
    return words;
}

// Rebuilds the cards of a choice from the drawn rewards.
void fillCards(const Ref<Node>& content, const Ref<TowerBattleBuffCell>& pattern, const std::vector<int>& ids,
               const TowerBattleBuffCell::AddBuffAction& action) {
    // The cards of an earlier draw go first, so that a refresh replaces them. The pattern may sit
    // among them and must stay, as the new cards are cloned from it.
    for (const Ref<Node>& child : content->children()) {
        if (child != pattern->node()) child->destroy();
    }
    for (const int id : ids) {
        const Ref<Node> card = pattern->node()->clone(content);
        // The dialogs switch the pattern off in their setup, so each copy is switched on here.
        card->setActive(true);
        card->get<TowerBattleBuffCell>()->init(id, action);
    }
}

// A new run in the place of the level screen that ran out of time.
void openRetriedRun() {
    GUIManager::addPop<TowerBattlePanel>()->show(true);
}

}  // namespace

// --- The level's end ---

void TowerBattleLevelFinish::setup() {
    title->setText(GWord::TowerLevel() + std::to_string(tower().levelNow()));
    startRoutine(wait());
}

Routine TowerBattleLevelFinish::wait() {
    co_await seconds(levelFinishWait);
    close();
}

// The choice of a buff opens from here, whatever calls close. If the notice is closed before its
// wait is over, the routine calls close again, and isDone keeps that second call from opening
// another choice.
void TowerBattleLevelFinish::close() {
    if (std::exchange(isDone, true)) return;
    BasePop::close();
    GUIManager::addPop<TowerBattleBuffChoose>();
}

// --- A buff card ---

void TowerBattleBuffCell::init(int rewardId, AddBuffAction addBuffAction) {
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(rewardId);
    if (!row) return;
    const std::vector<RewardData> datas = row->getRewardDatas(false, false, true);
    if (datas.empty()) return;
    const RewardData& first = datas.front();
    // The card shows the row's first reward, while the click passes on the whole list.
    first.setIconAndNum(icon, countTxt);
    bg->setSprite(ResourceLoader::Load<Sprite>(fmt::format("Textures/RewardColor/{}", row->color)));
    if (const cf_myItems* item = DataCfg::cf_myItemss().find(first.itemType)) {
        LanguageExtend::SetLang(descTxt, item->desc, first.count);
    }
    const Ref<Node> card = node();
    // Replacing the handler keeps one action on the button even if the card is filled again.
    button->onClick.replace({this, [addBuffAction, rewardId, datas, card] { addBuffAction(rewardId, datas, card); }});
}

// --- The choice after a level ---

void TowerBattleBuffChoose::setup() {
    buffCell->node()->setActive(false);
    gemRefreshBtn->onClick.add({this, &TowerBattleBuffChoose::gemRefreshClick});
    adRefreshBtn->onClick.add({this, &TowerBattleBuffChoose::adRefreshClick});
    buffHasBtn->onClick.add({this, [] { GUIManager::addPop<TowerBattleBuffHasNow>(); }});
    if (gemRefreshCostTxt) {
        const cf_tower* week = tower().cfg();
        gemRefreshCostTxt->setText(std::to_string(week ? week->buffGemRefreshCost : 0));
    }
    TeacherManager::ins().checkSpecial(TeacherType::TowerSkillDesc, buffContent);
    refresh();
    // The next level's pictures are made ready while the player chooses. They are kept in
    // levelAhead, so they stay held as long as this dialog does.
    TowerBattlePanel::decodeLevelAheadOnceShown(Ref<BasePop>(this), levelAhead);
}

// Runs at setup and again after each refresh by gems or by ad, so whether an ad can be shown is
// asked anew each time.
void TowerBattleBuffChoose::refresh() {
    adRefreshBtn->setActive(Ads::IsCanShowRewardAd(ADPlacementReward::TowerBuffRefresh));
    const cf_towerLevel* row = tower().getLevelCfg();
    // The tower already stands at the next level here, so the draw is for the one before it: with
    // row 5 current, it draws for level 4. Without a row it draws for 0, as the start offer does.
    const std::vector<int> ids = TowerUtils::getLevelRandomBuffRewardIds(row ? row->id - 1 : 0, 3);
    // Without a card there is nothing to take, and the run must not stop here.
    if (ids.empty()) {
        Log::error("the tower's buff draw after level {} gave no card", row ? row->id - 1 : 0);
        return nextLevel();
    }
    fillCards(buffContent, buffCell, ids, {this, &TowerBattleBuffChoose::addBuff});
}

void TowerBattleBuffChoose::gemRefreshClick() {
    if (isClosing || isTaking) return;
    const cf_tower* week = tower().cfg();
    const int cost = week ? week->buffGemRefreshCost : 0;
    // The cost goes in as a negative change, and the new cards are drawn from the callback, not
    // straight after the call.
    DB::User().changeItem(MyItemType::Gems, -cost, std::string("tower buff refresh"),
                          {this, &TowerBattleBuffChoose::refresh});
}

void TowerBattleBuffChoose::adRefreshClick() {
    if (isClosing || isTaking) return;
    Ads::rewardShow(ADPlacementReward::TowerBuffRefresh, {this, &TowerBattleBuffChoose::refresh});
}

void TowerBattleBuffChoose::addBuff(int id, std::vector<RewardData>, Ref<Node>) {
    if (isClosing || isTaking) return;
    isTaking = true;
    // On success isTaking stays set, since nextLevel closes the dialog. The other callback clears
    // it, so that a card can be chosen again.
    tower().takeBuff(id, {this, &TowerBattleBuffChoose::nextLevel}, {this, [this] { isTaking = false; }});
}

void TowerBattleBuffChoose::nextLevel() {
    close();
    // The level screen stays open under this dialog and is used again; false goes on with the run
    // instead of starting one.
    if (const Ref<TowerBattlePanel> level = TowerBattlePanel::ins()) level->show(false);
}

// --- The offer at the start of a run ---

void TowerBattleBuffChooseStart::check() {
    const cf_towerLevel* row = tower().getLevelCfg();
    if (row && row->id > startOfferAbove) GUIManager::addPop<TowerBattleBuffChooseStart>();
}

void TowerBattleBuffChooseStart::setup() {
    buffCell->node()->setActive(false);
    closeBtn->onClick.add({this, &TowerBattleBuffChooseStart::close});
    gemRefreshBtn->onClick.add({this, &TowerBattleBuffChooseStart::buyClick});
    // The buy button and the selection box stay hidden until a card is picked.
    gemRefreshBtn->setActive(false);
    chooseBox->setActive(false);
    fillCards(buffContent, buffCell, TowerUtils::getLevelRandomBuffRewardIds(0, 3),
              {this, &TowerBattleBuffChooseStart::addBuff});
}

// Picking a card only marks it. The player can pick another until buyClick pays for the last one
// chosen.
void TowerBattleBuffChooseStart::addBuff(int id, std::vector<RewardData> chosen, Ref<Node> trans) {
    if (isClosing || isBuying) return;
    datas = std::move(chosen);
    chooseId = id;
    gemRefreshBtn->setActive(true);
    chooseBox->setActive(true);
    buffGemGetCost->setText("x" + std::to_string(cf_const::values().towerStartBuffCost));
    chooseBox->setParent(trans, false);
    // The box may come from another card, so its place and scale are set anew under the one just
    // picked.
    chooseBox->setLocalPosition({0, 0});
    chooseBox->setScale(1);
}

void TowerBattleBuffChooseStart::buyClick() {
    // An id of 0 means that no card has been picked yet.
    if (isClosing || isBuying || chooseId == 0) return;
    isBuying = true;
    // A purchase closes the dialog with isBuying still set; the other callback clears it for
    // another try.
    tower().buyStartBuff(chooseId, {this, &TowerBattleBuffChooseStart::close}, {this, [this] { isBuying = false; }});
}

// --- The buffs in force ---

void TowerBattleBuffHasNow::setup() {
    closeBtn->onClick.add({this, &TowerBattleBuffHasNow::close});
    chooseCell->setActive(false);
    descCell->node()->setActive(false);

    const DataCenter::User& user = DB::User();
    bool anyInForce = false;
    for (const MyItemType kind : buffItems) {
        const int count = user.getItem(kind);
        if (count <= 0) continue;
        const Ref<Node> line = descCell->node()->clone(descContent);
        line->setActive(true);
        line->get<Text>()->setText(buffWords(kind, count));
        anyInForce = true;
    }
    descNone->setActive(!anyInForce);
    // These are the picks themselves, apart from the item counts above, so each list has its own
    // notice for when it is empty. An id taken twice gets two cells.
    const std::vector<int> taken = tower().activityData()->buffChoosedIds;
    descBlank->setActive(taken.empty());
    for (const int id : taken) {
        const cfbt_reward* row = DataCfg::cfbt_rewards().find(id);
        if (!row) continue;
        const std::vector<RewardData> rewards = row->getRewardDatas(false, false, true);
        // The test for empty must come first, as the others read the front reward.
        if (rewards.empty() || rewards.front().type == RewardType::Product || !isBuffItem(rewards.front().itemType))
            continue;
        // Copied, because the long press below runs after this pass's reward list is gone.
        const RewardData first = rewards.front();
        const Ref<Node> cell = chooseCell->clone(chooseContent);
        cell->setActive(true);
        if (const Ref<Node> holder = cell->find("icon")) first.setIcon(holder->get<Image>());
        if (const Ref<Image> frame = cell->get<Image>()) {
            frame->setSprite(ResourceLoader::Load<Sprite>(fmt::format("Textures/RewardColor/box{}", row->color)));
        }
        if (const Ref<MyButtonLongPress> press = cell->get<MyButtonLongPress>()) {
            press->onLongPress = {this, [cell, first] {
                                      // The cell may have gone by the time of the press, and its
                                      // position is read then, so the tip follows a list that has
                                      // moved.
                                      if (cell)
                                          StoryTip::show(cell->worldPosition().y + tipHeight,
                                                         buffWords(first.itemType, first.count));
                                  }};
        }
    }
}

// --- Out of time on the first level ---

void TowerBattleFailed::show(Callback<bool> call) {
    // The callback gets true to go back to the entry screen and false when a retried run takes the
    // level screen's place.
    closeCall = std::move(call);
}

void TowerBattleFailed::setup() {
    closeBtn->onClick.add({this, &TowerBattleFailed::closeClick});
    battleCloseBtn->onClick.add({this, &TowerBattleFailed::closeClick});
    levelTxt->setText(GWord::TowerLevel() + std::to_string(tower().levelNow()));

    battleBtn->onClick.add({this, [this] {
                                if (isPaying || isClosing) return;
                                DataCenter::Tower& module = DB::Tower();
                                // The free play is used up on the spot, with no answer to wait
                                // for, so isPaying is not needed. The button shows only while at
                                // least one is left.
                                module.DayPlayCount = module.DayPlayCount - 1;
                                retry();
                            }});
    battleGemBtn->onClick.add({this, [this] {
                                   if (isPaying || isClosing || costGems <= 0) return;
                                   isPaying = true;
                                   // The play is counted and the run opened only once the gems are
                                   // paid. Otherwise the last callback clears isPaying and the
                                   // buttons work again.
                                   const auto paid = [this] {
                                       DB::Tower().DayPlayCountByGems = DB::Tower().DayPlayCountByGems + 1;
                                       retry();
                                   };
                                   DB::User().changeItem(MyItemType::Gems, -costGems, std::string("tower play"),
                                                         {this, paid}, true, {this, [this] { isPaying = false; }});
                               }});
    battleAdBtn->onClick.add(
        {this, [this] {
             if (isPaying || isClosing) return;
             isPaying = true;
             const auto watched = [this] {
                 DB::Tower().DayPlayCountByAd = DB::Tower().DayPlayCountByAd + 1;
                 retry();
             };
             Ads::rewardShow(ADPlacementReward::TowerPlay, {this, watched}, {this, [this] { isPaying = false; }});
         }});
    refresh();
    TowerBattlePanel::decodeLevelAheadOnceShown(Ref<BasePop>(this), levelAhead);
}

void TowerBattleFailed::refresh() {
    if (!tower().canPlayLevel()) {
        for (const Ref<Button>& play : {battleBtn, battleGemBtn, battleAdBtn}) play->setActive(false);
        battleCloseBtn->setActive(true);
        return;
    }
    // A free play comes before the paid ways: while one is left, the gem, ad and close buttons are
    // hidden.
    const bool hasFree = DB::Tower().DayPlayCount >= 1;
    battleBtn->setActive(hasFree);
    if (hasFree) {
        battleGemBtn->setActive(false);
        battleAdBtn->setActive(false);
        battleCloseBtn->setActive(false);
        return;
    }
    costGems = tower().getPlayCostByGem();
    const bool hasAd = Ads::IsCanShowRewardAd(ADPlacementReward::TowerPlay);
    // Gems go before an ad. A cost of 20 shows the gem button even if an ad is ready; a cost of 0
    // with an ad ready shows the ad button; with neither, the close button shows.
    const bool canRetry = hasAd || costGems > 0;
    battleGemBtn->setActive(canRetry && costGems > 0);
    battleAdBtn->setActive(canRetry && hasAd && costGems < 1);
    costGemTxt->setText("x" + std::to_string(costGems));
    battleCloseBtn->setActive(!canRetry);
}

void TowerBattleFailed::closeClick() {
    if (isClosing) return;
    close();
    closeCall(true);
}

// No start offer follows a retry. The new level's screen covers the whole screen from its first frame, so this goes at
// once, as the entry screen does: sinking unseen under it, it would still be drawn there for as long as it took.
void TowerBattleFailed::retry() {
    ForceClose();
    // The old level screen must close before the new run opens: its close makes the main board the
    // active battle again, which would otherwise take that place from the new run's board.
    closeCall(false);
    openRetriedRun();
}

// --- The end of a run ---

void TowerBattleEnd::setup() {
    closeBtn->onClick.add({this, &TowerBattleEnd::closeClick});
    closeBtn2->onClick.add({this, &TowerBattleEnd::closeClick});
}

void TowerBattleEnd::show(Callback<> call, bool, bool) {
    closeCall = std::move(call);
    const auto data = tower().activityData();
    newTimeTipTxt->node()->setActive(data->hasNewTimeRecord);
    recordObj->setActive(data->hasNewTimeRecord);
    if (data->hasNewTimeRecord) newTimeTipTxt->setText(GUtils::GetFormatTime(data->finishAllMinSeconds, false));
    rewardDatas = tower().getLevelEndRewards();
    // The items and their rewards are kept, as finish later lets these same rewards fly from these
    // nodes.
    itemTrans = RewardUtils::setContentShowItems(rewardContent, nullptr, rewardDatas, true, {}, {}, true);
}

// The rewards fly only once they are the player's; refused, they stay owed and the run still ends.
void TowerBattleEnd::closeClick() {
    if (isClosing || isPaying) return;
    isPaying = true;
    // A false return is taken to mean that neither callback will come, so the run is finished
    // here. isPaying is not cleared, since each outcome closes the dialog.
    if (!tower().payLevelRewards(false, {this, [this] { finish(true); }}, {this, [this] { finish(false); }}))
        finish(false);
}

void TowerBattleEnd::finish(bool flies) {
    // The flight starts from this dialog's own items, so it must begin before close.
    if (flies) RewardFly::AllRewardFly(itemTrans, runTag, rewardDatas, true);
    // Copied before close, so that the call does not depend on what closing does to this dialog.
    // It closes the level screen.
    const Callback<> call = closeCall;
    close();
    call();
}
