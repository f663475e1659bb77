#pragma once

#include <memory>
#include <vector>

#include "config/RewardData.h"
#include "data/records/TaskEventData.h"
#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class DailyEventManager;
class PicturesOutOfSight;
class Slider;
class TaskEventDataItem;
class Text;
struct ActivityNews;
struct cfbt_reward;

// The tasks of a board's daily event, by progress, and its final reward once all are claimed.
class DailyEventPanel : public BasePop {
public:
    // The event's automatic pop, queued as the event is due. One that would show at once keeps its place at the head
    // of the queue, unseen, until the pictures that it shows are on the graphics card, so that it opens with them in
    // its first frame; a second at most.
    static void queue(const ActivityNews& news);
    // Its pictures for the manager's event as its first frame draws them: the tasks' goals and rewards, the final
    // reward and its own, held ready on the atlas's pages while the holds live.
    static std::vector<std::shared_ptr<const void>> holdPictures(const DailyEventManager& shown);
    // Its texts for the manager's event as its first frame shows them, its own and its rows', on copies out of sight,
    // with their glyphs asked of the picture threads, to be put on the atlas's pages once drawn.
    static std::shared_ptr<PicturesOutOfSight> textsAhead(const DailyEventManager& shown);

    void show(const Ref<DailyEventManager>& eventManager);
    void refreshPro();
    void gotCall(std::shared_ptr<TaskEventData> eventData);

private:
    void showOnceSent(float waited);
    Callback<std::shared_ptr<TaskEventData>> claimCall();
    bool canPop() override;
    void setup() override;
    void onDestroy() override;
    void draw();
    void getRewardClick();
    void OnChangedTaskEvent(TaskEventName name, const std::string& key, const std::shared_ptr<TaskEventData>& data);

    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(titleTxt);
    Ref<Text> FIELD(timeTxt);
    Ref<Slider> FIELD(pro);
    Ref<Text> FIELD(proTxt);
    Ref<Button> FIELD(getRewardBtn);
    Ref<Node> FIELD(canGetObj);
    OptionalRef<Node> FIELD(getBtnBreatheAnim);
    Ref<Button> FIELD(closeBtn);
    Ref<Node> FIELD(itemContent);
    Ref<TaskEventDataItem> FIELD(item);
    Ref<Image> FIELD(rewardIcon);
    Ref<Text> FIELD(rewardNum);

    Ref<DailyEventManager> manager;
    const cfbt_reward* rewardCfg = nullptr;
    std::vector<RewardData> rewardDatas;
    Tween tw;
    std::vector<std::shared_ptr<const void>> picturesHeld;
    // Whether it waits for the glyphs of its texts to be put on the pages, between frames.
    bool waitsForGlyphs = false;
    bool isSetUp = false;
    bool isDrawing = false;
};
