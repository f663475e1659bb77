#pragma once

struct cf_storyChapter;
enum class BattleType : int;

class StoryUtils {
public:
    // The chapter of the board's present order day, or null.
    static const cf_storyChapter* getDayStory(BattleType battleType);
};
