/*
 * Shows the standings, the stage boxes and the countdown of the collect ranking, all read from the
 * manager. The list takes a copy of the standings when it starts and binds its rows from that
 * copy, while the bar and the boxes read the current score as they refresh. A tap on a box either
 * previews its reward or claims it, and a claim refreshes the boxes beside it. `holdPictures` runs
 * the same filling code on copies out of sight, so a change to how a row or a box is filled
 * reaches both.
 */
#include "rankings/collect/screens/CollectRankingActivityDialog.h"

#include <algorithm>
#include <iterator>

#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/collect/screens/CollectRankingActivityItem.h"
#include "rankings/collect/screens/CollectRankingActivityPrepare.h"
#include "rankings/collect/screens/CollectRankingActivityRewardTip.h"
#include "rankings/screens/PinnedOwnRow.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/GUIManager.h"

COMPONENT(CollectRankingActivityDialog);
COMPONENT(CollectRankingActivityScroll);
COMPONENT(CollectRankingActivityStageReward);
COMPONENT(CollectRankingActivityStageGift);

namespace {

constexpr const char* helpTemplate = "Prefabs/CollectRankingActivityTip";
// After the end, the list opens with the player this many rows from the top.
constexpr int ownRowFromTop = 6;

CollectRankingActivityMgr& manager() {
    return CollectRankingActivityMgr::ins();
}

}  // namespace

int CollectRankingActivityParamsWithPrefab::GetItem(CollectRankingDataType dataType) {
    switch (dataType) {
        case CollectRankingDataType::UpSign: return boundaryUpItem;
        case CollectRankingDataType::DownSign: return boundaryDownItem;
        // Any other type is drawn with the ranked row's pattern.
        default: return rankItem;
    }
}

// Works from the template's prototype, so no dialog has to be open. The result is null when the
// template or one of the three parts it needs is missing, and callers must allow for that.
std::shared_ptr<CollectRankingActivityDialog::Held> CollectRankingActivityDialog::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<CollectRankingActivityDialog>());
    const Ref<CollectRankingActivityDialog> shape =
        screen ? screen->prototype().get<CollectRankingActivityDialog>() : nullptr;
    const Ref<CollectRankingActivityScroll> list =
        screen ? screen->prototype().getInChildren<CollectRankingActivityScroll>(true) : nullptr;
    const Ref<CollectRankingActivityStageReward> stages =
        screen ? screen->prototype().getInChildren<CollectRankingActivityStageReward>(true) : nullptr;
    if (!shape || !list || !stages) return nullptr;
    auto held = std::make_shared<Held>();
    held->shown = std::make_unique<PicturesOutOfSight>("CollectRankingPictures");
    PicturesOutOfSight& pictures = *held->shown;
    TextureLoader::ins().LoadActivityCollectImage(pictures.like(*shape->titleBgIcon->node()),
                                                  CollectRankingActivityScreens::pictureName("title_"));
    // The copied boxes are filled by calling `show` directly, which does the whole work of their
    // `start`.
    for (const auto& stage : pictures.copyOf(*stages->node())->getAllInChildren<CollectRankingActivityStageGift>(true))
        stage->show();
    list->showAhead(pictures);
    // Comes after the title, the boxes and the rows are filled, since the glyphs to draw are those
    // of the texts just set.
    pictures.drawTexts();
    held->pictures = pictures.hold(screen.get());
    std::ranges::move(Ahead::holdShapes(*screen), std::back_inserter(held->pictures));
    return held;
}

void CollectRankingActivityDialog::Held::holdAgain() {
    if (!shown) return;
    // The new holds are taken before the old list is replaced, and the old entries are then
    // appended to them. Nothing already held is let go in between, and the list grows with
    // repeated calls.
    std::vector<std::shared_ptr<const void>> again = shown->hold();
    std::ranges::move(pictures, std::back_inserter(again));
    pictures = std::move(again);
}

void CollectRankingActivityDialog::setup() {
    _buttonClose->onClick.add({this, &CollectRankingActivityDialog::close});
    _buttonHelp->onClick.add({this, [] { GUIManager::addPopByName<CollectRankingActivityTip>(helpTemplate); }});
    if (_buttonGuide) {
        _buttonGuide->onClick.add({this, &CollectRankingActivityDialog::HideGuide});
        // `ShowGuide` may come before or after this: the flag carries an earlier request to here,
        // and a later one sets the button itself.
        _buttonGuide->setActive(isGuideShown);
    }
    manager().SetAutoEjected();
    LanguageExtend::SetLang(nameTxt, manager().cfg().name);
    TextureLoader::ins().LoadActivityCollectImage(titleBgIcon, CollectRankingActivityScreens::pictureName("title_"));
    LogEvent::ins().Candy_Collection_Open();
    UpdateView();
}

void CollectRankingActivityDialog::UpdateView() {
    // Ends the previous countdown, so that two never run on the same text.
    tw.kill();
    const bool isEnded = manager().IsActivityEnd();
    _buttonClose->setActive(!isEnded);
    _ownItem->setActive(!isEnded);
    // The dialog closes itself when the countdown runs out.
    tw = GUtils::CDTimer(_textTime, manager().GetActivityEndTime(), {this, &CollectRankingActivityDialog::close});
}

void CollectRankingActivityDialog::ShowGuide() {
    isGuideShown = true;
    if (_buttonGuide) _buttonGuide->setActive(true);
}

void CollectRankingActivityDialog::HideGuide() {
    isGuideShown = false;
    if (_buttonGuide) _buttonGuide->setActive(false);
}

void CollectRankingActivityDialog::onDestroy() {
    // The countdown's callback is bound to this dialog, so it must not outlive it.
    tw.kill();
}

// The list works on its own copy of the standings, which later merges leave alone.
void CollectRankingActivityScroll::start() {
    CollectRankingData own;
    datas = manager().GetPlayerData(own);
    ownItem->Init(own, true);
    const auto ownRow = std::ranges::find_if(datas, [](const CollectRankingData& row) { return row.isOwn; });
    // The index counts all entries of `datas`, the up and down signs included, so it can differ
    // from the player's rank.
    ownIndex = ownRow == datas.end() ? -1 : static_cast<int>(ownRow - datas.begin());
    isEnded = manager().IsActivityEnd();
    list->setSource({.count = static_cast<int>(datas.size()),
                     .bind = {this, &CollectRankingActivityScroll::bindRow},
                     .patternOf = [this](int index) {
                         return CollectRankingActivityParamsWithPrefab::GetItem(datas.at(index).dataType);
                     }});
    // With a rank index of 20 the list opens at row 14; with 3 the subtraction gives -3, which is
    // raised to 0, the top.
    if (isEnded) list->jumpTo(std::max(0, own._rankIndex - ownRowFromTop));
}

void CollectRankingActivityScroll::showAhead(PicturesOutOfSight& pictures) const {
    // As many as the list's first view holds.
    constexpr size_t firstRows = 10;
    CollectRankingData own;
    const std::vector<CollectRankingData> rows = manager().GetPlayerData(own);
    if (ownItem) pictures.copyOf(*ownItem->node())->get<CollectRankingActivityItem>()->Init(own, true);
    // Without a list the loop ends at once, and only the player's own row is made ready.
    for (size_t i = 0; i < rows.size() && i < firstRows && list; ++i) {
        const int pattern = CollectRankingActivityParamsWithPrefab::GetItem(rows[i].dataType);
        // A row whose pattern the list lacks is skipped, as the index would run past the patterns.
        if (pattern >= std::ssize(list->patterns())) continue;
        const Ref<Node> row = pictures.copyOf(*list->patterns()[static_cast<size_t>(pattern)]);
        // Looked up by the base type, so that sign rows are bound as well as ranked ones, as in
        // `bindRow`.
        if (const auto item = row->get<CollectRankingActivityItemBase>()) item->Init(rows[i], true);
    }
}

void CollectRankingActivityScroll::update() {
    // After the end the dialog hides the pinned row, so there is nothing to follow.
    if (list && ownItem && !isEnded) PinnedOwnRow::follow(*list, ownIndex, *ownItem->node());
}

void CollectRankingActivityScroll::bindRow(int index, Ref<Node> row) {
    if (index < 0 || index >= std::ssize(datas)) return;
    if (const auto item = row->get<CollectRankingActivityItemBase>()) item->Init(datas[index], true);
}

void CollectRankingActivityStageReward::start() {
    Refresh();
}

void CollectRankingActivityStageReward::Refresh() {
    const auto& stages = manager().CurrentStageRewardConfigs();
    const int score = manager().CollectedCount();
    if (stages.empty()) {
        _imageProgressBar->setFillAmount(0);
        _textBar->setText(std::to_string(score));
        return;
    }
    const int done = manager().GetMaxCompletedStage();
    const int count = static_cast<int>(stages.size());
    // Once all stages are done, `done` equals `count`; the cap keeps the index on the last stage,
    // and the text goes on showing its condition.
    const cf_collectRankingStageReward& next = *stages[std::min(done, count - 1)];
    const int previous = done > 0 ? stages[done - 1]->condition : 0;
    float fill = 1;
    if (done < count) {
        const int span = next.condition - previous;
        // Stages take equal shares of the bar, whatever their conditions. With conditions 10, 30
        // and 60, a score of 20 and one stage done, `previous` is 10 and `span` 20, so `within` is
        // 0.5 and the fill is 1/3 + 0.5/3 = 0.5, with the text "20/30". A span of zero or less
        // counts as no progress, which avoids a division by zero.
        const float within = span > 0 ? static_cast<float>(score - previous) / static_cast<float>(span) : 0.f;
        fill = static_cast<float>(done) / static_cast<float>(count) + within / static_cast<float>(count);
    }
    _imageProgressBar->setFillAmount(std::clamp(fill, 0.f, 1.f));
    _textBar->setText(fmt::format("{}/{}", score, next.condition));
}

void CollectRankingActivityStageGift::onCreate() {
    button->onClick.add({this, &CollectRankingActivityStageGift::OnClick});
}

void CollectRankingActivityStageGift::start() {
    show();
}

// A box for a stage that the period lacks stays hidden.
void CollectRankingActivityStageGift::show() {
    _config = manager().GetStageRewardConfig(stageIndex);
    node()->setActive(_config != nullptr);
    if (!_config) return;
    // A reward id without a row leaves the icon as the template has it.
    if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(_config->reward)) {
        reward->setIcon(imageIcon, false, false);
    }
    refresh();
}

void CollectRankingActivityStageGift::refresh() {
    if (!_config) return;
    const bool isTaken = manager().IsReceivedStage(stageIndex);
    // Taken wins over reached, so a box is in just one of three states: taken, ready or locked. A
    // score equal to the condition is enough: 30 of 30 is ready.
    const bool isReached = manager().CollectedCount() >= _config->condition;
    received->setActive(isTaken);
    light->setActive(!isTaken && isReached);
    self().setState("locked", !isTaken && !isReached);
    self().setState("ready", !isTaken && isReached);
}

void CollectRankingActivityStageGift::refreshAll() {
    const Ref<Node> owner = node()->parent();
    // The boxes are found through the shared parent; a box without one refreshes itself alone.
    if (!owner) return refresh();
    for (const auto& gift : owner->getAllInChildren<CollectRankingActivityStageGift>()) gift->refresh();
}

void CollectRankingActivityStageGift::OnClick() {
    if (!_config || manager().IsReceivedStage(stageIndex)) return;
    // Below the condition a tap shows what the stage gives, and nothing is claimed.
    if (manager().CollectedCount() < _config->condition) {
        GUIManager::addPop<CollectRankingActivityRewardTip>()->Show(_config->reward);
        return;
    }
    // The boxes change their look in the callback, once the reward is taken, and not at the tap.
    manager().ReceivedStageReward(stageIndex, *_config, {this, &CollectRankingActivityStageGift::refreshAll});
}
