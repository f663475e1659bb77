#pragma once

#include <string>

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

class Image;
class Slider;
class Text;
enum class MyItemType : int;

// Shows the player's level and the stars towards the next. The one on the top bar also offers the level-up.
class LevelUpCheck : public Component {
public:
    // Queues the dialog if the stars suffice. While a finished room is on show, it waits for that to close.
    static void offerLevelUp();

    void refresh(bool needAnim);

    void start() override;
    void onDestroy() override;

private:
    void onLevelUp();
    void onChangeItem(MyItemType kind, int all, int changed, const std::string& tag);
    float shownProgress() const;
    void showProgress(float share);

    Ref<Text> FIELD(levelTxt);
    OptionalRef<Text> FIELD(expTxt);
    OptionalRef<Slider> FIELD(proSlider);
    OptionalRef<Image> FIELD(proImg);
    bool FIELD(isTopBar);

    Tween tweener;
};
