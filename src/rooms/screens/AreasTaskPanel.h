#pragma once

#include <memory>

#include "shell/ui/BasePop.h"

class AreasTaskScroll;
class Button;
class Image;
class Slider;
class Text;
struct AncientData;

// The steps of a room that can be built now.
//
//   GUIManager::addPop<AreasTaskPanel>()->OpenCurrentBattlePanel();
class AreasTaskPanel : public BasePop {
public:
    // The current room of the board whose rooms the home screen shows.
    void OpenCurrentBattlePanel();
    // The pictures of the current room's panel, loaded while the holder lives, so that the panel has them in its
    // first frame: the catalogue gives what it has not loaded yet a frame later.
    static void loadPicturesAhead(const Ref<Node>& holder);
    // The room that is being reviewed.
    void OpenReviewBattlePanel(std::shared_ptr<AncientData> room);

    bool IsReview() const { return _isReview; }

private:
    void setup() override;
    void show();
    void ShowProgress();
    void setRewardProduct();
    void OnReselectButtonClick();

    Ref<AreasTaskScroll> FIELD(_AreasTaskScroll);
    Ref<Text> FIELD(areasNameText);
    Ref<Image> FIELD(roomImage);
    Ref<Node> FIELD(finishText);
    Ref<Node> FIELD(rewardObj);
    Ref<Image> FIELD(rewardProductImg);
    Ref<Button> FIELD(reselectButton);
    Ref<Slider> FIELD(reward);
    Ref<Text> FIELD(proTxt);

    std::shared_ptr<AncientData> data;
    bool _isReview = false;
};
