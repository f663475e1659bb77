/*
 * Finds the first chapter of kind Day whose day equals the board's present order day; a chapter of
 * another kind is passed over even when its day matches.
 */
#include "orders/stories/StoryUtils.h"

#include "config/queries/BtConfigManager.h"
#include "config/rows/StoryRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "orders/stories/StoryManager.h"

const cf_storyChapter* StoryUtils::getDayStory(BattleType battleType) {
    const int day = DB::Order().GetDay(battleType);
    for (const cf_storyChapter* chapter : BtConfigManager::GetCf_storyChapters(battleType)) {
        if (StoryChapterType{chapter->type} == StoryChapterType::Day && chapter->day == day) return chapter;
    }
    return nullptr;
}
