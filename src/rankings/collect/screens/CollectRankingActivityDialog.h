#pragma once

#include <memory>
#include <vector>

#include "data/records/RankingRecords.h"
#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class CollectRankingActivityItem;
class Image;
class PicturesOutOfSight;
class RecyclingList;
class Text;
struct cf_collectRankingStageReward;

// The list's row templates, which are its patterns in this order.
struct CollectRankingActivityParamsWithPrefab {
    static constexpr int rankItem = 0;
    static constexpr int boundaryUpItem = 1;
    static constexpr int boundaryDownItem = 2;

    static int GetItem(CollectRankingDataType dataType);
};

// The list of the standings over the dialog's pinned row of the player. Its row patterns are, in order, a ranked row,
// the up sign and the down sign.
class CollectRankingActivityScroll : public Component {
public:
    void start() override;
    void update() override;
    // The rows that the list shows first and the player's own, each bound on a copy of its pattern out of sight as the
    // list binds it.
    void showAhead(PicturesOutOfSight& pictures) const;

private:
    void bindRow(int index, Ref<Node> row);

    Ref<RecyclingList> FIELD(list);
    Ref<CollectRankingActivityItem> FIELD(ownItem);
    std::vector<CollectRankingData> datas;
    // The player's own row in `datas`, -1 without one.
    int ownIndex = -1;
    // An ended ranking shows no pinned row at all.
    bool isEnded = false;
};

// The bar of the stage rewards, and the score against the next stage.
class CollectRankingActivityStageReward : public Component {
public:
    void start() override;
    void Refresh();

private:
    Ref<Image> FIELD(_imageProgressBar);
    Ref<Text> FIELD(_textBar);
};

// The box of one stage: taken, ready to take, or a preview of what it gives.
class CollectRankingActivityStageGift : public Component {
public:
    void onCreate() override;
    void start() override;
    // Its stage's reward and state, as it shows them once it starts.
    void show();

private:
    void OnClick();
    void refresh();
    void refreshAll();

    Ref<Button> FIELD(button);
    Ref<Image> FIELD(imageIcon);
    Ref<Node> FIELD(tip);
    Ref<Node> FIELD(received);
    Ref<Node> FIELD(light);
    int FIELD(stageIndex);
    const cf_collectRankingStageReward* _config = nullptr;
};

// The dialog of the collect ranking: the standings, the stages and the time left.
class CollectRankingActivityDialog : public BasePop {
public:
    // What the dialog shows, for as long as what is returned is kept: its pictures, its header's and its stage boxes'
    // as the period fills them, its rows' as the standings fill those that it shows first and the player's own, on
    // copies out of sight, held ready on the atlas's pages, the glyphs of their texts drawn, and what its boxes are
    // drawn from. The pictures that come from the catalogue a moment later are held as they come: call `holdAgain`.
    struct Held {
        std::unique_ptr<PicturesOutOfSight> shown;
        std::vector<std::shared_ptr<const void>> pictures;
        void holdAgain();
    };
    static std::shared_ptr<Held> holdPictures();

    // For the guide that ends by opening the dialog: a button that shows where to look.
    void ShowGuide();
    void HideGuide();

private:
    void setup() override;
    void onDestroy() override;
    void UpdateView();

    Ref<Text> FIELD(_textTime);
    Ref<Button> FIELD(_buttonClose);
    Ref<Button> FIELD(_buttonHelp);
    Ref<Node> FIELD(_ownItem);
    OptionalRef<Button> FIELD(_buttonGuide);
    Ref<Image> FIELD(titleBgIcon);
    Ref<Text> FIELD(nameTxt);
    Tween tw;
    bool isGuideShown = false;
};
