#pragma once

#include <deque>
#include <string>

#include "board/live/BattleManagerBase.h"

class OrderBase;
struct cf_storyChapter;
struct cf_storyDialog;

// What starts a chapter: its order day, its customers meeting on the strip, or a happy special customer.
enum class StoryChapterType { Day = 1, Gathering = 2, Special = 3 };

// Plays a board's chapters, line by line, as bubbles on the cards of those who speak.
class StoryManager : public BattleManagerBase {
public:
    explicit StoryManager(Ref<GBattle> holder);

    // Takes up the chapter that the last run left unfinished.
    void recovery();
    // Does nothing while a chapter runs, or for one that has been told.
    void addStory(const cf_storyChapter& cfg);
    // Starts a chapter whose customers are all on the strip, if there is one and the last is long enough ago.
    void checkRoleEnoughDialog(StoryChapterType chapterType);

    // Whether the card's customer still has something to say.
    bool orderHasDialog(const OrderBase& order) const;
    // Whether a chapter runs.
    bool isTrigger() const { return !cfgs.empty(); }

private:
    void tick();
    void showDialog();
    void closeDialog();
    void chapterFinish();

    // The lines to come, beginning with the one on show.
    std::deque<const cf_storyDialog*> cfgs;
    // The bubble goes with its card, so it cannot say whether a line is on show.
    bool isLineShown = false;
    Ref<OrderBase> orderTalking;
    // Seconds since the last meeting began, and since the last change of line.
    float roleEnouphTimer;
    float dialogTimer;
    std::string dialogType = "Figure";
};
