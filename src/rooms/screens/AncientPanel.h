#pragma once

#include <memory>

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

class AncientMono;
class Button;
class LoadingPanel;
class Slider;
class Text;
struct AncientData;

// The frame around a room: its progress bar, and the buttons of a review. Each room that is shown gets a new panel,
// which replaces the last one as soon as its room stands.
class AncientPanel : public Component {
public:
    // With nothing set, the room is the backdrop of the home screen.
    struct Mode {
        bool isReviewing = false;
        // Finishing the reviewed room has opened the next.
        bool isNewRoomUnlock = false;
        // It closes when the replay ends.
        bool autoClose = false;
        bool isNotFinishReselect = false;
    };

    static void show(const Ref<Node>& parent, std::shared_ptr<AncientData> ancientData, Mode mode);
    // The panel shown last.
    static Ref<AncientPanel> Instance();
    // From the moment a room is completed until its replay closes. A level-up waits for that.
    static bool isReplayDue();
    static void expectReplay();

    bool IsReviewing() const { return mode.isReviewing; }
    bool showsAtHome(int ancientId) const;
    void closeBtnClick();

    void onDestroy() override;

private:
    bool coversHome() const { return mode.isReviewing || mode.isNotFinishReselect; }
    void open();
    void loadRoom();
    void onRoomBuilt(Ref<AncientMono> view);
    void onReplayEnd();
    void refreshRewardProgress(bool isStepFinish);
    void showPercent(float percent);
    bool isShowTaskButton() const;
    void showButtons(bool show);

    void OnReselectBtnClick();
    void OnTaskBtnClick();
    void onStepConfirmed(int ancientId, int step, int choice);
    void onReselectPanelVisible(bool visible) { showButtons(!visible); }
    void onShowHomeBottom(bool show, bool isReview);

    Ref<Node> FIELD(ancientContent);
    Ref<Node> FIELD(loadingObj);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(_reselectBtn);
    Ref<Button> FIELD(_taskBtn);
    Ref<Slider> FIELD(reward);
    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(proTxt);

    std::shared_ptr<AncientData> data;
    Mode mode;
    Tween progressTw;
    Ref<LoadingPanel> _loadingPanel;
    bool _isOpenReselet = false;
    int _topHnad = 0;
};
