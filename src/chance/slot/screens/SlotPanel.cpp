/*
 * Plays a slot spin whose outcome is settled before the reels move. A click on a start button
 * fetches the outcome from SlotDataManager into running, and timers counted from that moment play
 * it out: the reels loop, stop one after another, and scrollEndCall then shows the win or closes
 * the panel. isScrolling spans that whole stretch and turns away further clicks and closing. The
 * reels know nothing of the outcome; the panel gives each one its final skin at the moment it
 * stops.
 */
#include "chance/slot/screens/SlotPanel.h"

#include "board/screens/hud/WordFly.h"
#include "chance/slot/SlotDataManager.h"
#include "data/DB.h"
#include "data/modules/chance/Slot.h"
#include "data/player/User.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/ambient/SkeletonAnimExtend.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Animator.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Random.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/audio/AudioManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(SlotReel);
COMPONENT(SlotPanel);

using SkeletonAnimExtend::AddAnimationCustom;
using SkeletonAnimExtend::SetAnimationCustom;

namespace {

constexpr const char* slotTag = "Slot";
constexpr int skinCount = 7;
constexpr float reelStep = 0.5f;
constexpr float lightsAfter = 2.0f;
// After the last reel has stopped, the machine shows its result for a while.
constexpr float payAfter = 4.567f;
constexpr float winShowSeconds = 1.0f;
constexpr float winFontSize = 50;

// The skin is the tail of the texture's name: "3" gives Textures/Slot/Symbol3.
SpritePtr symbolPicture(const std::string& skin) {
    return Resources::sprite("Textures/Slot/Symbol" + skin);
}

}  // namespace

// Stores the skin without touching the picture, so initialize must follow for it to be seen.
void SlotReel::setSkin(const std::string& skin) {
    _skin = skin;
}

void SlotReel::initialize() {
    symbol->setSprite(symbolPicture(_skin));
    sinceFlicker = 0;
}

void SlotReel::update() {
    if (!anim || anim->playing() != "loop") return;
    sinceFlicker += FrameTime::delta();
    if (sinceFlicker < flickerSeconds) return;
    sinceFlicker = 0;
    symbol->setSprite(symbolPicture(std::to_string(Random::cosmetic().range(0, skinCount))));
}

void SlotPanel::openFreeSpin(const std::string& source) {
    GUIManager::addPop<SlotPanel>()->setBtnStates(true, source);
}

void SlotPanel::setup() {
    for (const Ref<SlotReel>& reel : anims) {
        reel->setSkin(std::to_string(Random::shared().range(0, skinCount)));
        reel->initialize();
    }
    // Both effects stay hidden until showWin turns on the one that fits the win.
    goldAnim->setActive(false);
    gemsAnim->setActive(false);

    closeBtn->onClick.add({this, &SlotPanel::close});
    startBtn->onClick.add({this, &SlotPanel::startClick});
    freeBtn->onClick.add({this, &SlotPanel::freeClick});
    buyBtn->onClick.add({this, &SlotPanel::startClickByGem});
    DB::User().onChangeItemAdd({this, &SlotPanel::onChangeItem});

    timeExStr = timeTxt->text();
    setBtnStates(false, std::nullopt);
    timer();

    LogEvent::ins().Slot_Open();
    DB::Slot().AutoPop = true;
}

// Takes back the item listener with the same object and method that setup gave. running is handed
// over even when no spin was started; it is then still as constructed.
void SlotPanel::onDestroy() {
    BasePop::onDestroy();
    DB::User().onChangeItemRemove({this, &SlotPanel::onChangeItem});
    tw.kill();
    // A spin that the panel did not live to see to its end is paid without a show.
    SlotDataManager::payUnseen(running);
}

// Offers the free button and hides the other two, whatever the first argument says. Without a tag
// logTag stays as it is, so a caller that just wants the buttons back passes nullopt.
void SlotPanel::setBtnStates(bool /*_isfree*/, const std::optional<std::string>& tag) {
    if (tag) logTag = *tag;
    if (GTimeCycle::ins().getEverydayState("slotBuyCount")) DB::Slot().BuyCount = 0;
    freeBtn->setActive(true);
    startBtn->setActive(false);
    buyBtn->setActive(false);
    timeTxt->setActive(!isFree);
}

void SlotPanel::timer() {
    timeTxt->setActive(false);
}

void SlotPanel::onChangeItem(MyItemType, int, int, const std::string&) {}

// The back key comes through here too. Code that ends a spin must clear isScrolling before it
// calls this, or the panel stays open.
void SlotPanel::close() {
    if (isScrolling) return;
    BasePop::close();
}

void SlotPanel::freeClick() {
    // Tested before the button is hidden; startClick's own test would come too late to keep the
    // button in place.
    if (isScrolling) return;
    logTag = "SpinReward";
    freeBtn->setActive(false);
    startClick();
}

void SlotPanel::startClick() {
    if (isScrolling) return;
    _startClick();
    EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);
}

void SlotPanel::startClickByGem() {
    if (isScrolling) return;
    const auto paid = [this] {
        // Tested again because a spin may have begun between the click and this callback, and
        // _startClick would overwrite running.
        if (isScrolling) return;
        logTag = "Cost";
        _startClick();
        setBtnStates(false, std::nullopt);
        EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);
    };
    SlotDataManager::ins().buySpin({this, paid});
}

// Uses up logTag: it goes to spin and then falls back to "Time", so a caller with another tag sets
// it just before. running has to be filled before startScroll reads its results.
void SlotPanel::_startClick() {
    Log::debug("----------------------------");
    running = SlotDataManager::ins().spin(logTag);
    logTag = "Time";
    startScroll(running.results, playSeconds);
    AudioManager::PlaySound(SoundType::SFX_Slot);
}

// Schedules the whole show at once, with all delays counted from the start. With three reels and a
// playTime of 3 seconds, the reels stop at 3, 3.5 and 4 seconds, the lights at 5, and
// scrollEndCall runs at 8.567.
void SlotPanel::startScroll(const std::vector<int>& resultIndexs, float playTime) {
    isScrolling = true;
    rsIndexes = resultIndexs;
    SetAnimationCustom(lightAnim, 0, "start", false);
    AddAnimationCustom(lightAnim, 0, "loop", true);
    GTimer::ins().addDelay({this,
                            [this] {
                                SetAnimationCustom(lightAnim, 0, "stop", false);
                                AddAnimationCustom(lightAnim, 0, "idle", true);
                            }},
                           playTime + lightsAfter, "SlotController lightAnim startScroll");

    const int reels = static_cast<int>(anims.size());
    for (int i = 0; i < reels; ++i) {
        SetAnimationCustom(anims[i]->animator(), 0, "start", false);
        AddAnimationCustom(anims[i]->animator(), 0, "loop", true);
        const float stopAt = playTime + static_cast<float>(i) * reelStep;
        GTimer::ins().addDelay({this, [this, i] { stopReel(i); }}, stopAt, "SlotController startScroll");
        if (i == reels - 1) {
            GTimer::ins().addDelay({this, &SlotPanel::scrollEndCall}, stopAt + payAfter,
                                   "SlotController scrollEndCall");
        }
    }
}

// The results need an entry for each reel, as at() throws beyond the list. The skin is set before
// initialize, which draws whatever skin is stored.
void SlotPanel::stopReel(int reel) {
    const Ref<SlotReel>& view = anims.at(reel);
    view->setSkin(std::to_string(rsIndexes.at(reel)));
    view->initialize();
    SetAnimationCustom(view->animator(), 0, "stop", false);
}

void SlotPanel::scrollEndCall() {
    // Cleared first, because close() does nothing while it is set.
    isScrolling = false;
    if (!running.wins) return close();
    if (running.ticket == 0) return;

    // Copied into the callbacks, so they have what they show even if the panel is gone by then.
    // They test panel before using it, and the reward pop-up opens either way.
    const std::vector<RewardData> won = running.rewards;
    const Ref<SlotPanel> panel(this);
    const auto closePanel = [panel] {
        if (panel) panel->close();
    };
    // A coin win shows just the first reward, so its list must not be empty.
    if (running.paysCoins()) {
        const auto shown = [panel, reward = won.front()] {
            if (panel) panel->showWin(reward.itemType, reward.count);
        };
        return SlotDataManager::payWin(running, shown, closePanel);
    }
    const auto shown = [panel, won] {
        RewardPop::getRewardPop(won, slotTag)->addLights();
        if (panel) panel->close();
    };
    SlotDataManager::payWin(running, shown, closePanel);
}

// Gold has its own effect, and any other kind gets the gems one. After winShowSeconds the effect
// is hidden and the panel closes itself.
void SlotPanel::showWin(MyItemType kind, int count) {
    if (const Ref<WordFly> words = WordFly::showGetItem(kind, count, {0, 0})) words->wordTxt->setFontSize(winFontSize);
    const Ref<Node> effect = kind == MyItemType::Gold ? goldAnim : gemsAnim;
    effect->setActive(true);
    GTimer::ins().addDelay({this,
                            [this, effect] {
                                effect->setActive(false);
                                close();
                            }},
                           winShowSeconds, "slot add");
}
