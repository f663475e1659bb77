#pragma once

#include "board/live/BattleEntityBase.h"
#include "platform/animation/Tween.h"

class Button;
class CustomGridItem;
class Image;
class Text;

// The board's daily event at the front of its order strip: its name, countdown and claimed tasks.
class DailyEventContent : public BattleEntityBase {
public:
    void init();
    void refresh();
    void OnEventChanged(bool isFinish);
    void addToOrderContent();

private:
    void onDestroy() override;
    void openPanel();
    void onTimeUp();

    Ref<Text> FIELD(timeTxt);
    Ref<Node> FIELD(bg);
    Ref<Node> FIELD(red);
    Ref<Button> FIELD(normalBtn);
    Ref<Button> FIELD(specialBtn);
    Ref<Image> FIELD(proImage);
    Ref<Text> FIELD(proTxt);
    Ref<Text> FIELD(nameTxt);
    Ref<CustomGridItem> FIELD(gridItem);

    Tween tw;
    bool isAddGrid = false;
    bool isWired = false;
};
