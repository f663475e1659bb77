/*
 * Shows one board in the chooser, either open or locked depending on whether it has a record. An
 * open board loads its resources, then its icon, and only then becomes playable through showReady;
 * a locked one loads just the icon and turns it grey. Failures of both loads meet in onLoadFailed.
 * A board that does not last forever also runs a countdown, whose end refreshes the areas and may
 * make the chooser rebuild its list.
 */
#include "board/screens/areas/BattleAreaItem.h"

#include "assets/catalogue/AbLoading.h"
#include "assets/textures/TextureLoader.h"
#include "board/areas/BattleAreaManager.h"
#include "board/predownload/BattleAllResLoader.h"
#include "board/screens/areas/BattleAreaChoose.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "enums/TeacherType.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtilsScene.h"
#include "framework/widgets/UIGray.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(BattleAreaItem);

namespace {
// The end of the bar is left for the board's icon, which comes last.
constexpr float iconShare = 0.05f;
constexpr float tipHeight = 1;
constexpr int guideDelayFrames = 2;
}  // namespace

void BattleAreaItem::show(std::shared_ptr<BattleAreaData> record, const cfbt_battleArea& row,
                          const Ref<BattleAreaChoose>& chooser) {
    data = std::move(record);
    // Only the address is kept, so the config row has to outlive this entry.
    cfg = &row;
    battleAreaChoose = chooser;
    LanguageExtend::SetLang(nameTxt, cfg->name);
    // Clearing first keeps handlers from piling up when the same entry is shown again.
    startBtn->onClick.clear();
    tipBtn->onClick.clear();

    hasFailed = false;
    loadProSlider->setValue(0);
    LanguageExtend::SetLang(loadTipTxt, "Loading");
    abLoading->setLoading(true);
    // The record alone decides. Everything reached through setUnlock may therefore use `data`
    // without a null check, while the locked path must not touch it.
    data ? setUnlock() : setLock();
}

void BattleAreaItem::setUnlock() {
    startBtn->onClick.add({this, &BattleAreaItem::startClick});
    // The icon is requested only after the resources have arrived, so showReady means that both
    // are there.
    BattleAllResLoader::Load(node(), *cfg,
                             {this,
                              [this] {
                                  loadIcon({this, &BattleAreaItem::showReady});
                              }},
                             {this, &BattleAreaItem::onLoadFailed}, {this, &BattleAreaItem::onProgress});
}

void BattleAreaItem::setLock() {
    // The position is read at the click and not when the handler is added, as the entry may have
    // moved by then.
    tipBtn->onClick.add({this, [this] { StoryTip::show(self().worldPosition().y + tipHeight, cfg->desc); }});
    const auto showLocked = [this] {
        UIGray::SetUIGray(iconImg);
        lockObj->setActive(true);
    };
    loadIcon({this, showLocked});
}

void BattleAreaItem::loadIcon(Callback<> onShown) {
    const auto showIcon = [this, onShown](SpritePtr sprite) {
        // The sprite is set before `onShown` runs, since the callers' next steps, greying the icon
        // or revealing the start button, expect it to be in place.
        iconImg->setSprite(std::move(sprite));
        loadProSlider->setValue(1);
        abLoading->setLoading(false);
        onShown();
    };
    // A locked board needs nothing else, so its icon does not wait behind the downloads of the others.
    const bool insertTop = !data;
    // The sprite is named after the board type's number: type 12 loads "icon12".
    TextureLoader::ins().LoadBattleSprite(fmt::format("icon{}", static_cast<int>(cfg->battleType)), iconImg,
                                          {this, showIcon}, {this, &BattleAreaItem::onLoadFailed}, insertTop);
}

void BattleAreaItem::onProgress(float progress) {
    // Finished resources fill the bar to 0.95, and loadIcon sets it to 1 with the icon. After a
    // failure, late reports no longer move it.
    if (!hasFailed) loadProSlider->setValue(progress - iconShare);
}

void BattleAreaItem::onLoadFailed() {
    // Stays set until the entry is shown again.
    hasFailed = true;
    self().setState("failed");
    LanguageExtend::SetLang(loadTipTxt, "lang1537");
}

void BattleAreaItem::showReady() {
    startBtn->setActive(true);
    // A board that lasts forever has no end to count down to.
    if (!data->_isForever) startCountdown();
    offerGuide();
}

void BattleAreaItem::startCountdown() {
    const bool isReopen = data->_isTimeSceneReopen;
    (isReopen ? reopenObj : timeObj)->setActive(true);
    // Stops an earlier countdown, so that two never write to the texts or call onTimeUp twice.
    timeSceneTw.kill();
    timeSceneTw = GUtils::CDTimerByTimeStamp(isReopen ? reopenObj->get<Text>("time/tm") : timeTxt, data->_timestamp,
                                             {this, &BattleAreaItem::onTimeUp});
}

void BattleAreaItem::onTimeUp() {
    // Must come before the test below, which relies on the records being up to date.
    BattleAreaManager::ins().refresh();
    // A board outlasts its end while it is being played, or while the server's time is unknown. A new list would
    // only bring this entry here again.
    const bool isOverdue =
        DB::BattleArea().Datas.Contains(data) && data->_timestamp <= GTimeServer::GetLocalTimeStamp();
    // With an end at 500 and the time at 500, a board still on record is overdue and only its
    // clocks are hidden. If the record is gone or its end has moved to 800, the chooser builds a
    // new list, which destroys this entry; nothing may be done with it afterwards.
    if (!isOverdue) return battleAreaChoose->forceRefresh();
    timeObj->setActive(false);
    reopenObj->setActive(false);
}

void BattleAreaItem::offerGuide() {
    // Wraps the offer in a callback bound to this entry, so the same form can be run at once or
    // handed to the timer.
    const auto offer = [this](TeacherType guide) {
        return Callback<>(this, [this, guide] { TeacherManager::ins().checkSpecial(guide, startBtn->node()); });
    };
    // A time board's guide is offered at once, hence the second pair of brackets; the others wait
    // for the frame delay.
    if (cfg->battlePropertyType == BattlePropertyType::Time) return offer(TeacherType::Special_BattleChoose)();
    const bool isGoldBlack = cfg->battlePropertyType == BattlePropertyType::GoldBlack;
    GTimer::ins().addFrameDelay(offer(isGoldBlack ? TeacherType::GoldBlackEnter2 : TeacherType::GoBranchBattle2),
                                guideDelayFrames, "board chooser guide");
}

void BattleAreaItem::startClick() {
    for (const auto guide :
         {TeacherType::Special_BattleChoose, TeacherType::GoBranchBattle2, TeacherType::GoldBlackEnter2}) {
        // All three are finished whatever kind of board this is, and before enterScene, which can
        // close the chooser.
        TeacherManager::ins().finishSpecial(guide);
    }
    battleAreaChoose->enterScene(cfg->battleType);
}
