/*
 * Runs the home screen: `start` wires the buttons, subscribes to events and does a first
 * `refresh`. After that, events and closing dialogs call back into the same small check methods,
 * which recompute entries and red dots from the stored data instead of tracking changes. `follow`
 * has to be undone in `onDestroy`, because the event bus, the player data and the server clock
 * hold listeners bound to this layer. Pictures for the pig and gold pass dialogs are held while
 * their entry shows and given back once a check hides it.
 */
#include "home/LayerHome.h"

#include "activities/TriggerPopMgr.h"
#include "activities/entrance/screens/ActivityEntrancePop.h"
#include "activities/pass/BasePass.h"
#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "activities/pass/screens/PassPop.h"
#include "board/areas/GoldBlackExchangeManager.h"
#include "board/live/LayerBattle.h"
#include "board/screens/info/MergeGraph.h"
#include "chance/bingo/BingoActivityManager.h"
#include "chance/collect/CollectExchangeManager.h"
#include "chance/collect/CollectLotteryManager.h"
#include "chance/wishing/WishingActivityManager.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/player/Ancient.h"
#include "data/player/Story.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtilsScene.h"
#include "offers/gifts/GiftManager.h"
#include "offers/goldPig/screens/GoldPigPop.h"
#include "offers/weeklycard/WeeklyCardManager.h"
#include "orders/stories/screens/StoryRoles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rooms/AncientUtils.h"
#include "rooms/DecorateManager.h"
#include "rooms/screens/AreasPanel.h"
#include "rooms/screens/AreasTaskPanel.h"
#include "rooms/screens/GameAncient.h"
#include "services/analytics/LogEvent.h"
#include "services/mail/EmailManager.h"
#include "services/notices/NoticeManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/GUIManager.h"

COMPONENT(LayerHome);

namespace {

// Set in `onCreate` and not cleared in `onDestroy`, so read it through `ins`, which screens out a
// layer that is going.
PerRun<Ref<LayerHome>> liveHome;

// The button's node needs a child named `red`.
void showRedDot(const Ref<Button>& button, bool show) {
    button->node()->at("red")->setActive(show);
}

// Reached through `refresh`, hence at the start, on a level-up, after a login change and when the
// server time arrives.
void refreshTimedFeatures() {
    BingoActivityManager::ins().refresh(false);
    WishingActivityManager::ins().refresh(false);
    CollectExchangeManager::ins().refresh(false);
    CollectLotteryManager::ins().refresh(false);
    GiftManager::ins().RefreshConditionGift();
    BasePass::TimeBattle().refresh(false);
    BasePass::WishingPass().refresh(false);
    GoldBlackExchangeManager::Instance().RefreshGoldBlackExchangeTimeData();
    WeeklyCardManager::Instance().CheckDayRewardReissue();
}

}  // namespace

// Answers null from the moment the node is doomed, even while the stored reference is still set,
// so that callers do not act on a layer that is being removed.
Ref<LayerHome> LayerHome::ins() {
    const Ref<LayerHome> home = *liveHome;
    return home && !home->node()->isDoomed() ? home : nullptr;
}

void LayerHome::onCreate() {
    *liveHome = this;
}

void LayerHome::start() {
    wireButtons();
    follow(true);

    GameAncient::setShow(true);
    LogEvent::ins().Back_FrontPage();
    // False because this is an arrival and not a level-up; `refresh` passes the difference on to
    // `TriggerPopMgr`.
    refresh(false);
    NoticeManager::Instance().OnNoticeReq();
    EmailSystem::EmailManager::Instance().OnEmailListReq();
    TopBar::setDayShow(true);
}

void LayerHome::onDestroy() {
    follow(false);
    // The countdown calls back into this layer, so it has to end with it.
    _timeTwPass.kill();
}

// What the home layer listens to while it lives: from its start, until it goes.
void LayerHome::follow(bool isOn) {
    // One table serves both subscribing and unsubscribing, so a listener added here is also taken
    // off. The listeners are built anew on each call, which means that `Off` has to recognise them
    // by object and method.
    const std::pair<EEventName, EventListener> events[] = {
        {EEventName::LevelUp, EventListener(this, &LayerHome::onLevelUp)},
        {EEventName::LoginOrDeleteAccount, EventListener(this, &LayerHome::onLoginUpdate)},
        {EEventName::OnDecorateIndexModifyConfirm, EventListener(this, &LayerHome::onDecorateConfirm)},
        {EEventName::IsShowHomeBottom, EventListener(this, &LayerHome::onShowBottom)},
        {EEventName::OnRoomsChanged, EventListener(this, &LayerHome::CheckBuilRed)},
        {EEventName::OnHomePlayGuide, EventListener(this, &LayerHome::PlayTeacherCheck)},
    };
    for (const auto& [key, listener] : events)
        isOn ? EEvent::ins().On(key, listener) : EEvent::ins().Off(key, listener);
    // These two sources keep listeners of their own outside the bus, so they are paired by hand:
    // what one branch adds, the other must remove.
    if (isOn) {
        DB::User().onChangeItemAdd({this, &LayerHome::onChangeItem});
        GTimeServer::OnGotServerTime().add({this, &LayerHome::onLoginUpdate});
    } else {
        DB::User().onChangeItemRemove({this, &LayerHome::onChangeItem});
        GTimeServer::OnGotServerTime().remove({this, &LayerHome::onLoginUpdate});
    }
}

void LayerHome::refresh(bool isLevelUp) {
    isLevelUpRefresh = isLevelUp;
    TopBar::changeLayer();
    TeacherManager::ins().checkBuild(TeacherType::Special_Build_TaskClick, taskBtn->node());
    PlayTeacherCheck(TeacherType::Special_Build_GameClick);
    checkMerge();
    checkGoldPig();
    checkGoldPass();
    CheckBuilRed();
    checkStoryRed();
    TriggerPopMgr::ins().refresh(isLevelUpRefresh);
    refreshTimedFeatures();
    // The new handles exist before the assignment releases the old ones, so a picture that is in
    // both sets stays held throughout a repeated refresh.
    roomListPictures = AreasPanel::loadPicturesAhead(node());
    AreasTaskPanel::loadPicturesAhead(node());
}

void LayerHome::PlayTeacherCheck(TeacherType tp) {
    TeacherManager::ins().checkSpecial(tp, playBtn->node());
}

void LayerHome::checkMerge() {
    // The opening level itself counts: if it were 5, level 4 would hide the button and level 5
    // would show it. This also runs when the handbook dialog closes.
    mergeBtn->setActive(DB::User().Level >= cf_const::values().mergeOpenLevel);
    showRedDot(mergeBtn, false);
}

void LayerHome::checkGoldPig() {
    const bool shows = DB::User().Level >= cf_const::values().goldPigEnableLevel;
    rightBox->at("PigBtn")->setActive(shows);
    // A hidden entry gives its pictures back. While it shows, they are fetched just once, since
    // later refreshes find the list filled.
    if (!shows) return goldPigPictures.clear();
    if (goldPigPictures.empty()) goldPigPictures = GoldPigPop::holdPictures();
}

void LayerHome::checkGoldPass() {
    const Ref<Node> entry = rightBox->at("GoldPass");
    PassManager& pass = PassManager::ins();
    entry->setActive(pass.CheckGoldPass() == PassManager::GoldPassState::During);
    if (!entry->isActive()) return goldPassPictures.clear();
    if (goldPassPictures.empty()) goldPassPictures = PassPop::holdPictures();

    // The manager gets the dot's node before it is asked to update the dot, as that call takes no
    // argument.
    pass.redObj = entry->at("red");
    pass.PassRedPoint();
    // Each refresh while the pass runs comes through here, so the earlier countdown is stopped
    // first. Otherwise several would run side by side and `onGoldPassEnd` would be called more
    // than once.
    _timeTwPass.kill();
    _timeTwPass = GUtils::CDTimer(entry->get<Text>("time/tm"), PassPeriodMgr::ins().GetActivityEndSeconds(),
                                  {this, &LayerHome::onGoldPassEnd});
}

void LayerHome::onGoldPassEnd() {
    GUIManager::findRemove<PassPop>();
    PassManager::ins().Trigger();
    // The next period has pictures of its own.
    goldPassPictures.clear();
    // Comes after `Trigger`, so that it reads the state which that call leaves. If a pass is
    // running, the emptied list makes it fetch pictures again and a new countdown starts; if not,
    // the entry is hidden.
    checkGoldPass();
}

// Called when rooms change, a decoration is confirmed, gold changes, or the room list or task
// panel closes. It recomputes both dots, as one such change can affect either.
void LayerHome::CheckBuilRed() {
    const bool hasNewRoom = DB::BattleArea().HasNewRoomRed;
    showRedDot(areasBtn, hasNewRoom);
    if (hasNewRoom) TeacherManager::ins().checkSpecial(TeacherType::NewTimeRoomClick1, areasBtn->node());
    // A step already paid for, whose decoration is still to be chosen, waits behind the same button.
    const BattleType board = DB::Ancient().CurBattleType;
    // Either reason is enough: a step waiting for its choice lights the dot even when the player
    // has too little gold for the next one.
    showRedDot(taskBtn, AncientUtils::hasStepToChoose(board) || AncientUtils::isGoldEnough2BuildRoom(board));
}

void LayerHome::checkStoryRed() {
    showRedDot(storyBtn, DB::Story().UnlockNewBiography.Count() > 0);
}

void LayerHome::onLoginUpdate() {
    // Closed rather than dropped, so that the refresh can offer its guide again.
    GUIManager::findRemoveAutoPop<TeacherPanel>();
    // Has to come before `refresh`, which offers automatic pops itself; the other way round, those
    // new ones would be removed at once.
    GUIManager::RemoveAllAutoPop();
    refresh(false);
    TopBar::setDay();
}

void LayerHome::onDecorateConfirm(int /*room*/, int /*step*/, int /*choice*/) {
    CheckBuilRed();
}

void LayerHome::onShowBottom(bool show, bool review) {
    // With `review` set, the content stays as it is, whatever `show` says.
    if (!review) Content->setActive(show);
}

void LayerHome::onChangeItem(MyItemType kind, int /*all*/, int changed, const std::string& /*tag*/) {
    if (kind != MyItemType::Gold && kind != MyItemType::Gold2) return;
    // Only a gain can make a new step affordable, so the guide is checked for gains alone. The
    // dots follow both ways: a change of -50 skips the guide but still reaches `CheckBuilRed`,
    // which may put the dot out.
    if (changed > 0) TeacherManager::ins().checkBuild(TeacherType::Special_Build_TaskClick, taskBtn->node());
    CheckBuilRed();
}

// Called once, from `start`. The activity entrance is not among these; its method is declared with
// `HANDLER` in the class.
void LayerHome::wireButtons() {
    playBtn->onClick.add({this, &LayerHome::playClick});
    mergeBtn->onClick.add({this, &LayerHome::mergeClick});
    areasBtn->onClick.add({this, &LayerHome::areasClick});
    taskBtn->onClick.add({this, &LayerHome::taskClick});
    storyBtn->onClick.add({this, &LayerHome::storyClick});
    rightBox->get<Button>("PigBtn")->onClick.add({this, &LayerHome::pigClick});
    rightBox->get<Button>("GoldPass")->onClick.add([] { GUIManager::addPop<PassPop>(); });
}

void LayerHome::playClick() {
    // One tap finishes both guides, whichever of them was asked for, and does so before the layer
    // changes.
    TeacherManager::ins().finishSpecial(TeacherType::Special_Build_GameClick);
    TeacherManager::ins().finishSpecial(TeacherType::NewTimeRoomClick4);
    GUIManager::changeLayer<LayerBattle>(false);
}

void LayerHome::mergeClick() {
    GUIManager::addPop<MergeGraph>({this, &LayerHome::checkMerge});
    LogEvent::ins().Handbook_Open();
    LogEvent::ins().Home_Button_Click(Home_Button_Type::Handbook);
}

void LayerHome::areasClick() {
    GUIManager::addPop<AreasPanel>({this, &LayerHome::CheckBuilRed});
    LogEvent::ins().Room_Open();
    LogEvent::ins().Home_Button_Click(Home_Button_Type::Furnish);
    TeacherManager::ins().finishSpecial(TeacherType::NewTimeRoomClick1);
}

void LayerHome::taskClick() {
    const BattleType board = DB::Ancient().CurBattleType;
    // A decoration still to be chosen goes first. When this answers true, the panel does not open,
    // the guide stays unfinished and no click is logged.
    if (DecorateManager::Instance().CheckUnSelectDecorate(board, DB::Ancient().getCurId(), false)) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_Build_TaskClick);
    GUIManager::addPop<AreasTaskPanel>({this, &LayerHome::CheckBuilRed})->OpenCurrentBattlePanel();
    LogEvent::ins().Task_Open();
    LogEvent::ins().Home_Button_Click(Home_Button_Type::Task);
}

void LayerHome::storyClick() {
    GUIManager::addPop<StoryRoles>({this, &LayerHome::checkStoryRed});
    LogEvent::ins().Home_Button_Click(Home_Button_Type::Biography);
}

void LayerHome::pigClick() {
    GUIManager::addPop<GoldPigPop>();
    LogEvent::ins().Home_Icon_Click("GoldPig");
}

void LayerHome::OnActivityEntranceButtonClick() {
    GUIManager::addPop<ActivityEntrancePop>();
}
