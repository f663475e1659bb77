#pragma once

#include <memory>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

class AbLoading;
class Button;
class Image;
class Slider;
class Text;
enum class AncientType : int;
enum class BattleType : int;
struct AncientData;

// One room in the room list. Rows are recycled, so `Init` sets all that shows.
class AreasItem : public Component {
public:
    void Init(AncientType kind, BattleType battleType, int areasId);
    // What shows the room's picture, grey while the room is locked.
    Ref<Node> pictureNode() const;
    static bool isShownLocked(BattleType battleType, int areasId);
    // Has the glyphs of the room's name drawn ahead as its banner shows it, such as the é of a café.
    void drawNameAhead(AncientType kind, BattleType battleType, int areasId) const;

private:
    void loadPicture();
    void CheckUI(const std::string& hintKey);
    void setUnlock();
    void preloadRoom();
    void setPercent(bool isComplete);
    void setTime();
    void OnBuildButtonClick();
    void OnViewButtonClick();

    Ref<AbLoading> FIELD(iconLoading);
    Ref<AbLoading> FIELD(buildLoading);
    // One for each kind of room.
    std::vector<Ref<Node>> FIELD(titleBgs);
    Ref<Image> FIELD(_AreasImage);
    Ref<Node> FIELD(_lockObj);
    Ref<Node> FIELD(_unlockObj);
    Ref<Button> FIELD(_ViewBtn);
    Ref<Button> FIELD(buildBtn);
    Ref<Text> FIELD(_ProgressTest);
    Ref<Slider> FIELD(progressBar);
    Ref<Node> FIELD(timeObj);
    Ref<Text> FIELD(timeTxt);
    Ref<Node> FIELD(descObj);
    Ref<Text> FIELD(descTxt);
    Callback<> HANDLER(OnBuildButtonClick);
    Callback<> HANDLER(OnViewButtonClick);

    std::shared_ptr<AncientData> _AreasData;
    Tween tw;
};
