/*
 * Shows a room's open steps as rows and takes a step through its purchase. `Show` first adds the
 * row of the step just built, which shrinks away, then the open steps in order, the new ones
 * waiting until that row has left. A row loads ahead what building may need, one load after
 * another, and ignores clicks until that chain ends. After payment `onPaid` saves the step, closes
 * the panel and passes on to `DecorateManager`. The rows work together through `hasPreAnim` and
 * `isBuiding` on their list.
 */
#include "rooms/screens/AreasTaskItem.h"

#include "activities/tasks/TaskEventManager.h"
#include "assets/catalogue/AbLoadManager.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "economy/counters/screens/ItemCountButton.h"
#include "enums/MyItemType.h"
#include "enums/OrderType.h"
#include "enums/TaskEventType.h"
#include "framework/language/LanguageExtend.h"
#include "platform/animation/Tween.h"
#include "platform/core/Lists.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "rooms/AncientUtils.h"
#include "rooms/DecorateManager.h"
#include "rooms/screens/AreasTaskPanel.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(AreasTaskScroll);
COMPONENT(AreasTaskItem);

namespace {

constexpr float animSeconds = 0.35f;
constexpr int firstChoice = 1;

// Loading ahead only saves time later, so the row goes on whether it worked or not.
AbLoadManager::TemplateCall thenCall(const Callback<>& next) {
    return [next](const AssetPtr<Template>&) { next(); };
}

}  // namespace

// Adds rows and removes none, so a second call on the same list would add its rows to those of the
// first.
void AreasTaskScroll::Show(const std::shared_ptr<AncientData>& data) {
    hasPreAnim = isBuiding = false;
    if (data->beforeFinishStep > 0) {
        CreateTaskItem()->Init({data->ancientId, data->beforeFinishStep, data->battleType}, false, true);
        DB::Ancient().clearBeforeFinishStep(data->battleType, data);
    }

    // A copy, so that sorting leaves the room's own order alone.
    auto _orderList = data->openSteps;
    std::ranges::stable_sort(_orderList, {}, &AncientStepData::GetAreasTaskOrder);
    for (const auto& step : _orderList) {
        CreateTaskItem()->Init(*step, lists::contains(data->animSteps, step->Step()), false);
    }
    // After the loop, which still reads `animSteps` to tell new rows from old.
    DB::Ancient().clearAnimSteps(data->battleType, data->ancientId);
}

void AreasTaskScroll::loadPicturesAhead(const AncientData& data, const Ref<Node>& holder) {
    // The choice must be worked out as in `Init`, where a selected index of 0 asks for picture 1;
    // otherwise the row would want a picture that was not loaded ahead.
    const auto thumbOf = [&](int step) {
        AbLoadManager::ins().LoadDecorateThumbSpriteAhead(data.ancientId, step,
                                                          data.GetSelectDecorateIndex(step) + firstChoice, holder);
    };
    // The step just built leaves first.
    if (data.beforeFinishStep > 0) thumbOf(data.beforeFinishStep);
    for (const auto& step : data.openSteps) thumbOf(step->Step());
}

Ref<AreasTaskItem> AreasTaskScroll::CreateTaskItem() {
    const Ref<Node> row = taskItemPre->clone(taskScroll->content);
    row->setActive(true);
    return row->get<AreasTaskItem>();
}

void AreasTaskItem::Init(const AncientStepData& stepData, bool isAddNew, bool isFinish) {
    list = self().getInParents<AreasTaskScroll>();
    // Copied, as `Show` passes a temporary for the built step and the callbacks read it later.
    ancientStepData = stepData;
    stepCfg = AncientUtils::getStepCfg(stepData.BattleType(), stepData.AncientID(), stepData.Step());
    // The methods below rely on `stepCfg`, so a step without config hides its row and gets no
    // click handler.
    if (!stepCfg) return setActive(false);

    LanguageExtend::SetLKey(nametxt, stepCfg->name);
    starTxt->setText(fmt::format("+{}", stepCfg->exp));
    stepCfg->setIconAndPrice(goldIcon, priceTxt);
    specialBg->setActive(stepData.IsExtra());
    normalBg->setActive(!stepData.IsExtra());
    const auto room = DB::Ancient().getOneData(stepData.BattleType(), stepData.AncientID());
    AbLoadManager::ins().LoadDecorateThumbSprite(stepData.AncientID(), stepData.Step(),
                                                 room->GetSelectDecorateIndex(stepData.Step()) + firstChoice, thumbImg,
                                                 {thumbImg, &Image::setSprite});

    buildBtn->setActive(!isFinish);
    if (isFinish) {
        self().setState("built");
        startRoutine(IEDoFinish());
        return;
    }
    buildBtn->onClick.add({this, &AreasTaskItem::OnBuildButtonClick});
    buildBtn->node()->get<ItemCountButton>()->setNeedValue(stepCfg->costGold);
    checkRoomRes();
    if (isAddNew) {
        startRoutine(IEAddNew());
    } else {
        // An old row offers the guide now; a new one waits until it has grown to full size.
        offerGuide();
    }
}

void AreasTaskItem::offerGuide() {
    if (!stepCfg->isGoldEnough2Build()) return;
    TeacherManager::ins().checkBuild(TeacherType::Special_Build_BuildClick, buildBtn->node());
}

// The first of three links: room, step, next room. Each passes the following one on for success
// and failure alike, so the spinner goes once the last has ended, whatever failed on the way.
void AreasTaskItem::checkRoomRes() {
    setIsLoading(true);
    // With too little gold the room's prefab is skipped, but the step's own is still loaded.
    if (!stepCfg->isGoldEnough2Build()) return checkStepRes();
    const Callback<> next{this, &AreasTaskItem::checkStepRes};
    AbLoadManager::ins().LoadRoomPrefab(ancientStepData.AncientID(), node(), thenCall(next), {}, next);
}

void AreasTaskItem::checkStepRes() {
    const Callback<> next{this, &AreasTaskItem::checkNextRoomRes};
    AbLoadManager::ins().LoadRoomStepPrefab(ancientStepData.AncientID(), ancientStepData.Step(), firstChoice, node(),
                                            thenCall(next), next);
}

// A step of the last group may finish the room, and then the next one is on show at once.
void AreasTaskItem::checkNextRoomRes() {
    const BattleType board = ancientStepData.BattleType();
    const int room = ancientStepData.AncientID();
    const Callback<> done{this, [this] { setIsLoading(false); }};
    // With 4 as the highest group and 20 as the highest room, a step of group 4 in room 7 loads
    // room 8. In group 3, or in room 20, the chain ends here.
    if (stepCfg->group != AncientUtils::getGroupMax(board, room) || room >= AncientUtils::getAncientMax(board)) {
        return done();
    }
    AbLoadManager::ins().LoadRoomPrefab(room + 1, node(), thenCall(done), {}, done);
}

void AreasTaskItem::setIsLoading(bool loading) {
    isLoading = loading;
    priceTxt->setActive(!loading);
    goldIcon->setActive(!loading && stepCfg->costGold > 0);
    loadCircle->setActive(loading);
}

void AreasTaskItem::OnBuildButtonClick() {
    // `isBuiding` is read here but set in `onPaid`, so a payment that does not get that far leaves
    // the other rows usable.
    if (isLoading || list->isBuiding) return;
    stepCfg->buildStep({this, &AreasTaskItem::onPaid});
}

void AreasTaskItem::onPaid() {
    // Saved in the same frame as the gold, so that the choice is still owed after a restart.
    const auto room = DB::Ancient().getOneData(ancientStepData.BattleType(), ancientStepData.AncientID());
    room->UnSelectDataStep = ancientStepData.Step();
    DB::Ancient().saveData(room);

    // Stops clicks on the other rows and on the panel's reselect button from here on; `Show`
    // resets it.
    list->isBuiding = true;
    buildBtn->setActive(false);
    const Ref<AreasTaskPanel> panel = self().getInParents<AreasTaskPanel>();
    panel->close();
    LogEvent::ins().Task_Finish(room->ancientId, ancientStepData.Step());
    TeacherManager::ins().finishSpecial(TeacherType::Special_Build_BuildClick);
    DecorateManager::Instance().CheckUnSelectDecorate(room->battleType, room->ancientId, panel->IsReview());
    TaskEventManager::ins().check(TaskEventType::BuilRoomStep, 1, 0, MyItemType::INVALID, BattleType::anyBattle,
                                  OrderType::None);
}

Routine AreasTaskItem::IEDoFinish() {
    list->hasPreAnim = true;
    // The row stands as built for 0.35 s, then shrinks for 0.35 s, so new rows start after about
    // 0.7 s.
    co_await seconds(animSeconds);
    tween::scale(node(), 0, animSeconds).ease(Ease::InBack);
    co_await seconds(animSeconds);
    list->hasPreAnim = false;
    setActive(false);
}

Routine AreasTaskItem::IEAddNew() {
    // Scaled to nothing before the wait, so that the new row is not seen until its turn. With no
    // row leaving, it grows without waiting.
    self().setScale(0);
    while (list->hasPreAnim) co_await nextFrame();
    tween::scale(node(), 1, animSeconds).ease(Ease::OutBack).onComplete({this, &AreasTaskItem::offerGuide});
}
