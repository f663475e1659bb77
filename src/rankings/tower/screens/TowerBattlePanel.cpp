#include "rankings/tower/screens/TowerBattlePanel.h"

#include <iterator>

#include "assets/textures/TextureLoader.h"
#include "board/live/GBattle.h"
#include "board/live/LayerBattle.h"
#include "board/rules/BattleUtils.h"
#include "config/rows/RankingRows.h"
#include "enums/TeacherType.h"
#include "framework/language/GWord.h"
#include "framework/motion/TweenMgr.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Animator.h"
#include "platform/core/FrameTime.h"
#include "platform/core/PerRun.h"
#include "platform/render/Painter.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rankings/tower/TowerManager.h"
#include "rankings/tower/screens/TowerBattlePops.h"
#include "rankings/tower/screens/TowerPanel.h"
#include "shell/dialogs/PopOk.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(TowerBattlePanel);

namespace {

PerRun<Ref<TowerBattlePanel>> openPanel;

constexpr int warningSeconds = 30;
constexpr float progressTime = 0.3f;
constexpr float clearedDelay = 0.8f;

TowerManager& tower() {
    return TowerManager::ins();
}

}  // namespace

Ref<TowerBattlePanel> TowerBattlePanel::ins() {
    return *openPanel;
}

TowerBattlePanel::LevelAhead TowerBattlePanel::decodeLevelAhead() {
    const cf_towerLevel* row = tower().getLevelCfg();
    if (!row || !tower().canPlayLevel()) return {};
    LevelAhead ahead{.prepared = std::make_shared<std::vector<std::shared_ptr<const void>>>()};
    // The level screen's own pictures, such as its clock's and its buttons', and what its rounded boxes are drawn from
    // wait on the atlas's pages, and the glyphs of its texts' styles are drawn, its clock's large digits among them, so
    // that its first frame neither waits for them nor sends them.
    if (const TemplatePtr screen = GUIManager::Load(nameOf<TowerBattlePanel>())) {
        std::ranges::move(Ahead::holdPictures(*screen), std::back_inserter(*ahead.prepared));
        std::ranges::move(Ahead::holdShapes(*screen), std::back_inserter(*ahead.prepared));
        Ahead::drawTexts(*screen);
    }
    SpritePtr map;
    for (const std::string* name : {&row->bgRes, &row->mapRes}) {
        if (name->empty()) continue;
        SpritePtr picture = TextureLoader::ins().decodeAhead(*name + ".png");
        if (!picture) continue;
        // The backdrop covers the canvas, and so goes to the card a band at a time too.
        Painter* const painter = Painter::active();
        if (name == &row->bgRes && painter) {
            const Vec2 native = picture->nativeSize();
            const Vec2 canvas = Viewport::canvasSize();
            ahead.prepared->push_back(
                painter->hold(picture, native * std::max(canvas.x / native.x, canvas.y / native.y)));
        }
        if (name == &row->mapRes) map = picture;
        ahead.pictures.push_back(std::move(picture));
    }
    // The tower's board is read from its template as the level starts; its pictures wait on the pages meanwhile, its
    // tiles, too large to share a page with other pictures, on pages of their own, and the level's map as large as
    // the board draws it.
    BattleUtils::readAhead(GBattle::towerBoardTemplate,
                           [held = std::weak_ptr(ahead.prepared), map = std::move(map)](const Template& board) {
                               const auto prepared = held.lock();
                               if (!prepared) return;
                               std::ranges::move(Ahead::holdPictures(board), std::back_inserter(*prepared));
                               const Ref<Node> shown = board.prototype().find("root/map");
                               if (!map || !shown) return;
                               PicturesOutOfSight pictures("TowerMap");
                               pictures.like(*shown)->setSprite(map);
                               std::ranges::move(pictures.hold(), std::back_inserter(*prepared));
                           });
    return ahead;
}

void TowerBattlePanel::decodeLevelAheadOnceShown(const Ref<BasePop>& screen, LevelAhead& into) {
    Ahead::addOnceShownWhole([screen, &into] {
        if (screen && !screen->isClosing) into = decodeLevelAhead();
    });
}

void TowerBattlePanel::setup() {
    closeBtn->onClick.add({this, &TowerBattlePanel::closeClick});
    buffBtn->onClick.add({this, [] { GUIManager::addPop<TowerBattleBuffHasNow>(); }});
    tower().OnOrderFinish.add({this, &TowerBattlePanel::setProgress});
    *openPanel = this;
    topbarHand = TopBar::setTopLayer();
    hasTopLayer = true;
}

void TowerBattlePanel::show(bool isStartChallenge) {
    // It is the open level screen from its first level on, before its set-up has run.
    *openPanel = this;
    if (isStartChallenge) tower().StartChallenge();
    tower().orderProgressClear();
    GTimer::ins().removeDelay({this, &TowerBattlePanel::endCleared});
    isLevelOver = isLevelEnded = isClearPending = tipsPlayed = false;

    const cf_towerLevel* row = tower().getLevelCfg();
    if (!row || !tower().canPlayLevel()) {
        // What the run has cleared stays owed to the next.
        isLevelEnded = true;
        close();
        return;
    }
    closeBoard();
    battle = GBattle::init(row->battleType, battleContent, true);
    if (battle) battle->setPause(false);
    loadPictures(row->bgRes, row->mapRes);

    levelTxt->setText(GWord::TowerLevel() + std::to_string(tower().levelNow()));
    if (levelRandomTxt) levelRandomTxt->node()->setActive(false);
    seconds = secondsMax = row->levelTime;
    showTime();
    timer = 0;
    tw.kill();
    proImg->setFillAmount(0);
    animTime->play("idile", true);

    const auto started = TeacherManager::ins().checkSpecial(TeacherType::TowerBattleDesc, timeBgBtn->node());
    if (started) {
        timeBgBtn->onClick.replace([] { TeacherManager::ins().finishSpecial(TeacherType::TowerBattleDesc); });
    }
    setProgress();
    Log::info("tower floor {} ready on board {}", tower().levelNow(), row->battleType);
}

void TowerBattlePanel::loadPictures(const std::string& bgRes, const std::string& mapRes) {
    if (!bgRes.empty()) {
        const Ref<Image> bg = bgImg;
        // The sky stands in for a backdrop that has not come. A backdrop covers the screen, and the sky under it
        // would only be drawn for nothing.
        const Ref<Node> sky = bgImg->node()->parent()->find("sky");
        TextureLoader::ins().LoadCommonSprite(bgRes + ".png", bgImg, {this, [bg, sky](SpritePtr sprite) {
                                                                          if (!bg || !sprite) return;
                                                                          bg->setSprite(sprite);
                                                                          if (sky) sky->setActive(false);
                                                                      }});
    }
    if (mapRes.empty() || !battle) return;
    const Ref<Node> holder = battle->node()->find("root/map");
    const Ref<Image> map = holder ? holder->get<Image>() : Ref<Image>();
    if (!map) return;
    TextureLoader::ins().LoadCommonSprite(mapRes + ".png", map, {this, [map](SpritePtr sprite) {
                                                                     if (map && sprite) map->setSprite(sprite);
                                                                 }});
}

// Counts the clock down by whole seconds of game time, at most one a frame. A paused board, or a level that is over,
// holds it.
void TowerBattlePanel::update() {
    if (!battle || battle->isPause() || isLevelOver || isLevelEnded) return;
    timer += FrameTime::delta();
    if (timer < 1) return;
    seconds -= 1;
    timer -= 1;
    showTime();
    if (seconds == warningSeconds && !tipsPlayed) {
        tipsPlayed = true;
        animTime->play("tips", true);
    }
    if (seconds <= 0) levelEnd(false, false);
}

void TowerBattlePanel::showTime() {
    const int left = std::max(0, seconds);
    timeTxt->setText(fmt::format("{0}  {1}", left / 600, left / 60 - (left / 600) * 10));
    timeSTxt->setText(fmt::format("{0}  {1}", (left % 60) / 10, left % 10));
}

void TowerBattlePanel::setProgress() {
    std::string text;
    const float fraction = tower().getOrderProgress(&text);
    tw.kill();
    const Ref<Image> bar = proImg;
    tw = TweenMgr::NumberToF(progressTime, proImg->fillAmount(), std::min(1.0f, fraction),
                             {this,
                              [bar](float value) {
                                  if (bar) bar->setFillAmount(value);
                              }},
                             proImg);
    proTxt->setText(text);
    if (fraction < 1 || isLevelOver || isLevelEnded) return;
    // The level is won: the clock stops now, and the end follows a moment later.
    isLevelOver = true;
    isClearPending = true;
    GTimer::ins().addDelay({this, &TowerBattlePanel::endCleared}, clearedDelay, "TowerBattlePanel levelEnd");
}

void TowerBattlePanel::endCleared() {
    levelEnd(true, false);
}

void TowerBattlePanel::closeClick() {
    if (isClosing || isLevelEnded || isClearPending) return;
    if (quitAsk) return;
    quitAsk = GUIManager::addPop<PopOk>();
    quitAsk->showAsk(GWord::TowerQuitTip(), {this, [this](bool yes) {
                                                 quitAsk = nullptr;
                                                 if (yes) levelEnd(false, true);
                                             }});
}

void TowerBattlePanel::levelEnd(bool isSucc, bool isforceExit) {
    // A cleared level is not lost to a quit or a time-out in the moment before it ends.
    if (isLevelEnded || isClosing || (isClearPending && !isSucc)) return;
    isLevelEnded = isLevelOver = true;
    isClearPending = false;
    closeQuitAsk();

    GUIManager::findRemove<TowerBattleBuffHasNow>();
    if (battle) battle->setPause(true);
    animTime->play("idile", true);

    if (isSucc) {
        const bool finishAll = tower().LevelFinish(secondsMax - seconds);
        if (!finishAll) {
            GUIManager::addPop<TowerBattleLevelFinish>();
            return;
        }
        GUIManager::addPop<TowerBattleEnd>()->show({this, &TowerBattlePanel::close}, true, true);
        return;
    }
    if (!tower().hasUnpaidLevels()) {
        if (isforceExit) return close();
        GUIManager::addPop<TowerBattleFailed>()->show({this, [this](bool backToEntry) {
                                                           isExit = backToEntry;
                                                           close();
                                                       }});
        return;
    }
    GUIManager::addPop<TowerBattleEnd>()->show({this, &TowerBattlePanel::close}, false, false);
}

// A question left open by an end would ask about a level that is over, and answer into a closed screen.
void TowerBattlePanel::closeQuitAsk() {
    if (const Ref<PopOk> ask = std::exchange(quitAsk, nullptr); ask && !ask->isClosing) ask->close();
}

void TowerBattlePanel::closeBoard() {
    if (battle) battle->forceExit(false);
    battle = nullptr;
}

void TowerBattlePanel::close() {
    if (isClosing) return;
    BasePop::close();
    if (*openPanel == Ref<TowerBattlePanel>(this)) *openPanel = nullptr;
    GTimer::ins().removeDelay({this, &TowerBattlePanel::endCleared});
    tower().OnOrderFinish.remove({this, &TowerBattlePanel::setProgress});
    closeQuitAsk();
    tw.kill();
    closeBoard();
    GBattle::setActiveBattle(LayerBattle::battle());
    if (std::exchange(hasTopLayer, false)) TopBar::removeTopLayer(topbarHand, false);
    if (isExit) GUIManager::addPop<TowerPanel>();
}

// Whatever closed it, the board and the raised bar go with it.
void TowerBattlePanel::onDestroy() {
    BasePop::onDestroy();
    closeQuitAsk();
    if (*openPanel == Ref<TowerBattlePanel>(this)) *openPanel = nullptr;
    GTimer::ins().removeDelay({this, &TowerBattlePanel::endCleared});
    tower().OnOrderFinish.remove({this, &TowerBattlePanel::setProgress});
    if (battle) {
        closeBoard();
        GBattle::setActiveBattle(LayerBattle::battle());
    }
    if (std::exchange(hasTopLayer, false)) TopBar::removeTopLayer(topbarHand, false);
}
