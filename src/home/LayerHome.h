#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enums/TeacherType.h"
#include "platform/animation/Tween.h"
#include "shell/ui/BaseLayer.h"

class Button;
enum class MyItemType : int;

// The home screen: the entries to the rest of the game, in front of the room that is being rebuilt.
class LayerHome : public BaseLayer {
public:
    // Nothing while another layer is open.
    static Ref<LayerHome> ins();

    // Brings entries, red dots and timed features up to date, and lets the automatic pops come.
    void refresh(bool isLevelUp = false);
    // Asks for that guide on the play button.
    void PlayTeacherCheck(TeacherType tp);
    // The red dots of the room list and of the build tasks.
    void CheckBuilRed();
    void OnActivityEntranceButtonClick();

    void onCreate() override;
    void start() override;
    void onDestroy() override;

private:
    void wireButtons();
    void follow(bool isOn);
    void playClick();
    void mergeClick();
    void areasClick();
    void taskClick();
    void storyClick();
    void pigClick();

    void checkMerge();
    void checkGoldPig();
    void checkGoldPass();
    void onGoldPassEnd();
    void checkStoryRed();

    void onLevelUp() { refresh(true); }
    void onLoginUpdate();
    void onDecorateConfirm(int room, int step, int choice);
    void onShowBottom(bool show, bool review);
    void onChangeItem(MyItemType kind, int all, int changed, const std::string& tag);

    // Hidden while a decoration is being chosen.
    Ref<Node> FIELD(Content);
    Ref<Node> FIELD(Bottom);
    Ref<Node> FIELD(leftBox);
    Ref<Node> FIELD(rightBox);
    Ref<Button> FIELD(playBtn);
    Ref<Button> FIELD(mergeBtn);
    Ref<Button> FIELD(taskBtn);
    Ref<Button> FIELD(areasBtn);
    Ref<Button> FIELD(storyBtn);
    Callback<> HANDLER(OnActivityEntranceButtonClick);

    Tween _timeTwPass;
    // What the room list draws as it opens, ready on the atlas's pages while home shows.
    std::vector<std::shared_ptr<const void>> roomListPictures;
    // The gold pass's pictures, ready for its first opening while it runs (`PassPop::holdPictures`).
    std::vector<std::shared_ptr<const void>> goldPassPictures;
    // The pig dialog's, ready for the pig button while it shows (`GoldPigPop::holdPictures`).
    std::vector<std::shared_ptr<const void>> goldPigPictures;
    bool isLevelUpRefresh = false;
};
