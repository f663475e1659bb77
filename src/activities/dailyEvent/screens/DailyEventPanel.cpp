/*
 * Runs the daily event's dialog, from its place in the queue of automatic pops to the claim of the
 * final reward. An automatic pop that would show at once is held back while its pictures and
 * glyphs are prepared from the template, and is let through when they are ready or the wait runs
 * out. Once set up, the dialog redraws its rows whenever a daily event task changes. Claims are
 * booked by the manager, which outlives the dialog where a callback needs it to.
 */
#include "activities/dailyEvent/screens/DailyEventPanel.h"

#include "activities/ActivityNews.h"
#include "activities/dailyEvent/DailyEventManager.h"
#include "activities/dailyEvent/DailyEventUtils.h"
#include "activities/tasks/TaskEventManager.h"
#include "activities/tasks/TaskEventUtils.h"
#include "activities/tasks/screens/TaskEventDataItem.h"
#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimeUtils.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/GUIManager.h"

COMPONENT(DailyEventPanel);

namespace {

constexpr const char* rowName = "_copyCell";
// Both are in seconds, which makes about 60 looks before the dialog opens regardless.
constexpr float longestWait = 1;
constexpr float lookedForEvery = 1 / 60.f;

using Holds = std::vector<std::shared_ptr<const void>>;

}  // namespace

// Without a daily event in the news nothing is prepared, and the panel, having no manager, then
// refuses to pop.
void DailyEventPanel::queue(const ActivityNews& news) {
    // Only a pop that would show at once waits: one queued behind others has their time to get its pictures sent.
    const bool waits = GUIManager::IsCanAutoPop();
    const Ref<DailyEventPanel> panel = waits ? GUIManager::addAutoPopHeldBack<DailyEventPanel>(news.closed)
                                             : GUIManager::addAutoPop<DailyEventPanel>(news.closed);
    news.opened(panel);
    panel->show(news.dailyEvent);
    if (news.dailyEvent) {
        panel->picturesHeld = holdPictures(*news.dailyEvent);
        if (std::shared_ptr<PicturesOutOfSight> texts = textsAhead(*news.dailyEvent)) {
            // Raised before the work is handed over, since the callback that lowers it is the only
            // thing that does so.
            panel->waitsForGlyphs = true;
            Ahead::addFirst(
                Ahead::putGlyphsOnceDrawn(std::move(texts), GUIManager::Load(nameOf<DailyEventPanel>()), [panel] {
                    if (panel) panel->waitsForGlyphs = false;
                }));
        }
    }
    if (waits) panel->showOnceSent(0);
}

// Looks again after each short delay until everything is sent. The time waited is the sum of the
// delays asked for, not a measured time, so slow frames can make the real wait longer than
// longestWait.
void DailyEventPanel::showOnceSent(float waited) {
    if (waited < longestWait && (waitsForGlyphs || !Ahead::areSent(picturesHeld))) {
        GTimer::ins().addDelay({this, [this, waited] { showOnceSent(waited + lookedForEvery); }}, lookedForEvery);
        return;
    }
    // An event that has ended meanwhile would have its countdown close the dialog as it opens: it closes unseen.
    if (manager && manager->record()->timestamp <= GTimeUtils::GetLocalTimeStamp()) return ForceClose();
    GUIManager::letShow(this);
}

// Works on the template's prototype, so no dialog needs to be open. It must follow what draw and
// the rows show: the same sorted tasks, the first reward of each, and the same arguments to
// getRewardDatas. A picture added to the dialog but not here would be missing from what the
// opening waits for.
Holds DailyEventPanel::holdPictures(const DailyEventManager& shown) {
    const TemplatePtr made = GUIManager::Load(nameOf<DailyEventPanel>());
    const auto parts =
        made ? made->prototype().findAllBelow({"item", "item/needProductIcon", "item/rewardIcon"}) : std::nullopt;
    // Without the template or the row's parts there is nothing to hold, and the dialog opens
    // without waiting for pictures.
    if (!parts) return {};
    const auto& [row, goal, reward] = *parts;
    // The nearest, the final reward's, lies above the rows.
    const Ref<Node> finalReward = made->prototype().findBelow("rewardIcon");
    PicturesOutOfSight pictures("DailyEventPictures");
    const auto event = shown.record();
    for (const auto& record : TaskEventUtils::getSortDatas(TaskEventName::DailyEvent, event->taskEventKeys.keys())) {
        // A task that asks for a product shows that product's icon; the other kinds have one icon
        // for each type.
        if (record->type == TaskEventType::ProductMapHas) {
            TextureLoader::ins().SetProductIconById(record->productId, pictures.like(*goal));
        } else {
            pictures.like(*goal)->setSprite(ResourceLoader::GetTaskEventIcon(record->type));
        }
        const cf_taskEvent* task = TaskEventUtils::getConfigById(record->id);
        // A task without a row, or whose reward id is unknown, simply adds no reward picture.
        const cfbt_reward* paid = task ? DataCfg::cfbt_rewards().find(task->rewardId) : nullptr;
        const std::vector<RewardData> rewards =
            paid ? paid->getRewardDatas(false, false, true) : std::vector<RewardData>{};
        if (!rewards.empty()) rewards.front().setIcon(pictures.like(*reward));
    }
    if (const cfbt_reward* paid = DataCfg::cfbt_rewards().find(event->finallyRewardId); paid && finalReward) {
        const std::vector<RewardData> rewards = paid->getRewardDatas(false, false, true);
        if (!rewards.empty()) rewards.front().setIcon(pictures.like(*finalReward));
    }
    // The rows are copies of one hidden at first, their buttons and marks too, and what the boxes are drawn from.
    Holds held = pictures.hold(made.get());
    std::ranges::move(Ahead::holdPictures(row), std::back_inserter(held));
    // A task not yet done has its button grey.
    const Ref<Node> claim = row->findBelow("getRewardBtn");
    if (const Ref<Image> face = claim ? claim->get<Image>() : nullptr; face && face->sprite())
        held.push_back(Ahead::holdPicture(face->sprite(), face->sizeDrawnAhead().value_or(Vec2(0)), true));
    std::ranges::move(Ahead::holdShapes(*made), std::back_inserter(held));
    return held;
}

// Fills copies of the template's own text nodes with the words that draw will set, so that the
// glyphs asked for match in font and size. Returns null when the template or its row is missing,
// and queue then does not wait for glyphs. The rows get a callback that does nothing, because
// showing a task without a reward calls it at once, and preparing texts must not book a task.
std::shared_ptr<PicturesOutOfSight> DailyEventPanel::textsAhead(const DailyEventManager& shown) {
    const TemplatePtr made = GUIManager::Load(nameOf<DailyEventPanel>());
    const Ref<DailyEventPanel> drawn = made ? made->prototype().get<DailyEventPanel>() : nullptr;
    if (!drawn || !drawn->item) return nullptr;
    auto texts = std::make_shared<PicturesOutOfSight>("DailyEventTexts");
    const auto event = shown.record();
    for (const auto& record : TaskEventUtils::getSortDatas(TaskEventName::DailyEvent, event->taskEventKeys.keys())) {
        // A copy claims nothing.
        if (const Ref<TaskEventDataItem> row = texts->copyOf(*drawn->item->node())->get<TaskEventDataItem>())
            row->show(record, [](const std::shared_ptr<TaskEventData>&) {});
    }
    if (const cf_dailyEventLib* cfg = DailyEventUtils::getConfigById(shown.battle->battleType(), event->id)) {
        LanguageExtend::SetLKey(texts->copyOf(*drawn->nameTxt->node())->get<Text>(), cfg->name);
        LanguageExtend::SetLKey(texts->copyOf(*drawn->titleTxt->node())->get<Text>(), cfg->desc);
    }
    if (const cfbt_reward* paid = DataCfg::cfbt_rewards().find(event->finallyRewardId)) {
        const std::vector<RewardData> rewards = paid->getRewardDatas(false, false, true);
        if (!rewards.empty())
            rewards.front().setIconAndNum(texts->like(*drawn->rewardIcon->node()),
                                          texts->copyOf(*drawn->rewardNum->node())->get<Text>());
    }
    // Comes last, once the copies have their words, as it is these words whose glyphs are needed.
    texts->drawTexts();
    return texts;
}

bool DailyEventPanel::canPop() {
    return static_cast<bool>(manager) && BasePop::canPop();
}

// May come before setup, as it does from queue; then it only keeps the manager, and setup does the
// first drawing.
void DailyEventPanel::show(const Ref<DailyEventManager>& eventManager) {
    manager = eventManager;
    if (isSetUp) draw();
}

void DailyEventPanel::setup() {
    isSetUp = true;
    // The row in the template serves as the pattern for the clones and is never shown itself.
    item->setActive(false);
    getRewardBtn->onClick.add({this, &DailyEventPanel::getRewardClick});
    closeBtn->onClick.add({this, &DailyEventPanel::close});
    TaskEventManager::ins().OnChangedTaskEvent.add({this, &DailyEventPanel::OnChangedTaskEvent});
    draw();
}

void DailyEventPanel::onDestroy() {
    tw.kill();
    // The task manager is shared and not owned by the dialog, so the handler added in setup has to
    // be taken off here.
    TaskEventManager::ins().OnChangedTaskEvent.remove({this, &DailyEventPanel::OnChangedTaskEvent});
}

void DailyEventPanel::OnChangedTaskEvent(TaskEventName name, const std::string&,
                                         const std::shared_ptr<TaskEventData>&) {
    // Other kinds of task event are ignored. A change that comes while the rows are being drawn
    // reaches draw as well, but returns at its isDrawing check.
    if (name == TaskEventName::DailyEvent && manager) show(manager);
}

// A task without a reward books itself while its row is drawn, which must not draw the list again inside.
void DailyEventPanel::draw() {
    if (!manager || isDrawing) return;
    isDrawing = true;
    const auto event = manager->record();
    LogEvent::ins().Event_Task_Open(event->type);

    for (const Ref<Node>& child : itemContent->children()) {
        // Clones are known by their name, so the pattern row and other children of the container
        // stay.
        if (child->name() == rowName) child->destroy();
    }
    for (const auto& record : TaskEventUtils::getSortDatas(TaskEventName::DailyEvent, event->taskEventKeys.keys())) {
        const Ref<Node> row = item->node()->clone(itemContent);
        row->setName(rowName);
        // The clone is made from a hidden node and has to be switched on.
        row->setActive(true);
        row->get<TaskEventDataItem>()->show(record, claimCall());
    }
    if (const cf_dailyEventLib* cfg = DailyEventUtils::getConfigById(manager->battle->battleType(), event->id)) {
        LanguageExtend::SetLKey(nameTxt, cfg->name);
        LanguageExtend::SetLKey(titleTxt, cfg->desc);
    }
    // Runs after the rows, so that it counts the tasks that booked themselves while drawn, for
    // which gotCall left the progress alone.
    refreshPro();
    isDrawing = false;

    rewardCfg = DataCfg::cfbt_rewards().find(event->finallyRewardId);
    if (!rewardCfg) return Log::error("no this reward id: {}", event->finallyRewardId);
    rewardDatas = rewardCfg->getRewardDatas(false, false, true);
    if (!rewardDatas.empty()) rewardDatas.front().setIconAndNum(rewardIcon, rewardNum);
    // A redraw replaces the running countdown; without this, two of them would write to the same
    // text and both close the dialog.
    tw.kill();
    tw = GUtils::CDTimerByTimeStamp(timeTxt, event->timestamp, {this, &DailyEventPanel::close});
}

// Shows the final reward as claimable when the progress is full and it has not been taken. With 5
// tasks and 4 claimed the text reads 4 / 5; an event without tasks never offers its reward,
// whatever its progress says.
void DailyEventPanel::refreshPro() {
    const auto event = manager->record();
    const int tasks = static_cast<int>(event->taskEventKeys.size());
    const float progress = manager->progress();
    pro->setValue(progress);
    proTxt->setText(fmt::format("{} / {}", event->claimedCount(), tasks));
    const bool claimable = !event->isFinallyRewardGot && tasks > 0 && progress >= 1.f;
    canGetObj->setActive(claimable);
    getRewardBtn->setActive(claimable);
    if (getBtnBreatheAnim) getBtnBreatheAnim->setActive(claimable);
    self().setState("done", event->isFinallyRewardGot);
}

// Books the task with the manager, then brings the bar and button up to date, except in the middle
// of draw, which does this itself at its end.
void DailyEventPanel::gotCall(std::shared_ptr<TaskEventData> eventData) {
    if (!manager) return;
    manager->claimTask(eventData);
    if (!isDrawing) refreshPro();
}

// Held by the manager, so that a claim whose reward arrives after the dialog has gone is still booked.
TaskEventDataItem::GotCall DailyEventPanel::claimCall() {
    const Ref<DailyEventPanel> panel = this;
    const Ref<DailyEventManager> owner = manager;
    // While the dialog lives the claim goes through gotCall, so that the progress is redrawn;
    // afterwards the manager books it alone.
    return {owner, [owner, panel](std::shared_ptr<TaskEventData> eventData) {
                if (panel) return panel->gotCall(std::move(eventData));
                owner->claimTask(eventData);
            }};
}

// The dialog closes, and the event's rule claims the final reward.
void DailyEventPanel::getRewardClick() {
    if (!manager || !manager->canClaimFinalReward()) return;
    // Kept in a local because closing may take the dialog away, and its manager member with it.
    const Ref<DailyEventManager> owner = manager;
    close();
    owner->claimFinalReward();
}
