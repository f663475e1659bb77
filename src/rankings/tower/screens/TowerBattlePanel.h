#pragma once

#include <memory>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/render/Sprite.h"
#include "shell/ui/BasePop.h"

class Animator;
class Button;
class GBattle;
class PopOk;
class Image;
class Text;

// The level screen of a run: a tower board with its clock and the level's order count. It lives for one run and
// plays each further level on a fresh board.
class TowerBattlePanel : public BasePop {
public:
    // The open level screen; none while there is none.
    static Ref<TowerBattlePanel> ins();
    // What a screen that leads to a level holds of it until that screen goes: the level's backdrop and map, decoding
    // on the picture threads, and the large pictures readied for the graphics card meanwhile: the backdrop, and the
    // board's own, such as its tiles, once its template is read.
    struct LevelAhead {
        std::vector<SpritePtr> pictures;
        std::shared_ptr<std::vector<std::shared_ptr<const void>>> prepared;
    };
    // The pictures of the level to be played next, made ready while the screen that leads to it shows, so that the
    // level's first frame finds them there.
    static LevelAhead decodeLevelAhead();
    // The same once a frame has shown all of the screen that leads to the level, into what the screen keeps: what it
    // shows first is decoded first, and the level's pictures come after without putting off its first complete frame.
    // Nothing once the screen has gone or is closing.
    static void decodeLevelAheadOnceShown(const Ref<BasePop>& screen, LevelAhead& into);

    // Starts a level here; with `isStartChallenge`, a run first.
    void show(bool isStartChallenge);
    // Ends the level: cleared, out of time, or left. Only the first end of a level counts.
    void levelEnd(bool isSucc, bool isforceExit);
    // Closes the screen and its board; back to the entry screen when `isExit`.
    void close() override;
    // The back key asks to leave, as the close button does.
    void onBackKey() override { closeClick(); }
    void update() override;
    void onDestroy() override;

    int secondsLeft() const { return seconds; }
    int secondsOnClock() const { return secondsMax; }
    bool levelIsOver() const { return isLevelOver; }
    const Ref<GBattle>& board() const { return battle; }

    // True from creation; the retry dialog sets it when it closes this screen.
    bool isExit = true;

private:
    void setup() override;
    void closeClick();
    void setProgress();
    void endCleared();
    void showTime();
    void loadPictures(const std::string& bgRes, const std::string& mapRes);
    void closeBoard();
    void closeQuitAsk();

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(timeBgBtn);
    Ref<Node> FIELD(battleContent);
    Ref<Image> FIELD(proImg);
    Ref<Text> FIELD(proTxt);
    Ref<Text> FIELD(timeTxt);
    Ref<Text> FIELD(timeSTxt);
    Ref<Text> FIELD(levelTxt);
    OptionalRef<Text> FIELD(levelRandomTxt);
    Ref<Button> FIELD(buffBtn);
    Ref<Image> FIELD(bgImg);
    Ref<Animator> FIELD(animTime);
    // The tower coins held, drawn with this screen: a dialog opened over it covers it.
    Ref<Node> FIELD(towerCoinTip);

    Ref<GBattle> battle;
    // The question whether to leave, while it is asked: the clock runs on behind it, and an end answers it.
    Ref<PopOk> quitAsk;
    int seconds = 0;
    int secondsMax = 0;
    float timer = 0;
    Tween tw;
    int topbarHand = 0;
    bool hasTopLayer = false;
    // The clock stands still: the bar is full, or the level has ended.
    bool isLevelOver = false;
    // The level has ended; later ends are ignored until the next level.
    bool isLevelEnded = false;
    // A full bar waits out its moment before the level ends as cleared.
    bool isClearPending = false;
    bool tipsPlayed = false;
};
