#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

class Template;
struct AncientData;
struct RoomNews;

// The picture of one room: it places, previews and replays its decorations, and shows the stars of a confirmed step
// fly.
class AncientMono : public Component {
public:
    // `call` runs once the room stands, even if its art is missing; `reviewAction` when a review's replay has ended.
    static void create(const Ref<Node>& parent, std::shared_ptr<AncientData> data, bool isReview,
                       bool isNotFinishReselect, Callback<Ref<AncientMono>> call, Callback<> reviewAction,
                       Callback<float> progressCall);

    // The stars of a step fly from its point in the room on show, or from the middle; as they land, the board hears
    // of a room that the step finished.
    static void showStepPaid(const RoomNews& news);

    void update() override;
    void onDestroy() override;

private:
    void load(Callback<Ref<AncientMono>> call, Callback<float> progressCall);
    void init(const std::shared_ptr<const Template>& art);
    void findStepNodes();

    // Placing decorations.
    std::vector<int> builtSteps() const;
    void setFinishSteps();
    Routine replay();
    void AddOneStepPrefab(int stepId, int selectIndex, bool playAnim);
    void showDecoration(int stepId, int selectIndex, bool playAnim);
    void hideCoveredLooks(int stepId, const Ref<Node>& shown, bool fades);
    void PlayDecorateAnim(const Ref<Node>& decoration, bool playAnim, Callback<> shownCall);
    void playLanding(int stepId, int selectIndex);
    void focusOn(int stepId);
    void slideTo(float height, float delay = 0);

    // Choosing.
    void OnDecorateSelectIndexChange(int ancientId, int stepId, int selectIndex);
    void CheckRewardGrant(int ancientID, int stepId, int selectIndex);
    void OnReselectStatusChange(bool isOpen);
    void OnStepReselectButtonClick(int stepId);
    void onReselectClosed(int stepId, bool confirmed, int selectIndex);

    std::shared_ptr<AncientData> data;
    bool isReview = false;
    bool isNotFinishReselect = false;
    Callback<> reviewAction;
    int pendingLoads = 0;

    Ref<Node> resTrans;
    // As large as the art, which reaches beyond the usual screen.
    Ref<Node> bleed;
    Ref<Node> _reselectParent;
    std::map<int, Ref<Node>> _cacheStepPosDict;
    std::map<int, Ref<Node>> _reselectButtonPoints;
    // By step, then by choice.
    std::map<int, std::map<int, Ref<Node>>> _cacheDecoratePrefabDict;
    // The choice that each step was last asked to show.
    std::map<int, int> wantedChoice;
    std::vector<Tween> tweenerList;
    // Stops the animator of the decoration shown last.
    Callback<> _tick1;
    Tween slide;
};
