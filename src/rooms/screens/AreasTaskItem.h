#pragma once

#include <memory>

#include "data/records/AncientData.h"
#include "platform/scene/Component.h"

class AreasTaskItem;
class Button;
class Image;
class Node;
class ScrollView;
class Text;
struct cf_ancient_step;

// The list of a room's open steps, under the one that has just been built.
class AreasTaskScroll : public Component {
public:
    void Show(const std::shared_ptr<AncientData>& data);
    // The thumbnails of the rows that the room's list shows, loaded while the holder lives.
    static void loadPicturesAhead(const AncientData& data, const Ref<Node>& holder);

    // The built step's row is still leaving; new rows wait for it.
    bool hasPreAnim = false;
    // One list starts one build at most.
    bool isBuiding = false;

private:
    Ref<AreasTaskItem> CreateTaskItem();

    Ref<ScrollView> FIELD(taskScroll);
    Ref<Node> FIELD(taskItemPre);
};

// One step, with its price and the button that builds it.
class AreasTaskItem : public Component {
public:
    void Init(const AncientStepData& stepData, bool isAddNew, bool isFinish);
    void OnBuildButtonClick();

private:
    void checkRoomRes();
    void checkStepRes();
    void checkNextRoomRes();
    void setIsLoading(bool loading);
    void offerGuide();
    void onPaid();
    Routine IEDoFinish();
    Routine IEAddNew();

    Ref<Node> FIELD(loadCircle);
    Ref<Node> FIELD(normalBg);
    Ref<Node> FIELD(specialBg);
    Ref<Image> FIELD(thumbImg);
    Ref<Text> FIELD(nametxt);
    Ref<Text> FIELD(starTxt);
    Ref<Text> FIELD(priceTxt);
    Ref<Image> FIELD(goldIcon);
    Ref<Button> FIELD(buildBtn);

    Ref<AreasTaskScroll> list;
    AncientStepData ancientStepData;
    const cf_ancient_step* stepCfg = nullptr;
    bool isLoading = false;
};
