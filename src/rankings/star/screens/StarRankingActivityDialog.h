#pragma once

#include <memory>
#include <vector>

#include "data/records/RankingRecords.h"
#include "platform/animation/Tween.h"
#include "rankings/screens/RankCupRow.h"
#include "shell/ui/BasePop.h"

class Button;
class PicturesOutOfSight;
class RecyclingList;
class StarRankingActivityItem;
class Text;

// The list's row templates, which are its patterns in this order.
struct MyParamsWithPrefab {
    static constexpr int rankItem = 0;
    static constexpr int boundaryUpItem = 1;
    static constexpr int boundaryDownItem = 2;

    static int GetItem(StarRankingDataType dataType);
};

// The standings over the dialog's pinned row of the player, with a sign across the list where promotion ends and
// where demotion begins. Its row patterns are, in order, a ranked row, the up sign and the down sign.
class StarRankingActivityScroll : public Component {
public:
    void start() override;
    void update() override;
    // The standings with the signs put in: the up sign after the last promoted place, the down sign before the first
    // demoted one.
    static std::vector<StarRankingData> withBoundaries(std::vector<StarRankingData> rows, int lastUp, int firstDown);
    // The rows that the list shows first and the player's own, each bound on a copy of its pattern out of sight as the
    // list binds it.
    void showAhead(PicturesOutOfSight& pictures) const;

private:
    std::vector<StarRankingData> standings(StarRankingData& own) const;
    void bindRow(int index, Ref<Node> row);

    Ref<RecyclingList> FIELD(list);
    Ref<StarRankingActivityItem> FIELD(ownItem);
    std::vector<StarRankingData> datas;
    // The player's own row in `datas`, -1 without one.
    int ownIndex = -1;
};

// The dialog of the order race: the standings and the time left.
class StarRankingActivityDialog : public BasePop {
public:
    // What the dialog shows, held ready on the atlas's pages for as long as what is returned is kept: its pictures, its
    // rows' as the standings fill those that it shows first and the player's own, and what its boxes are drawn from;
    // and the glyphs of those rows' names drawn, so that its first frame, over the board as it pops by itself or at
    // home from the list of events, finds them and begins its picture there.
    static std::vector<std::shared_ptr<const void>> holdPictures();

private:
    void setup() override;
    void onDestroy() override;

    std::vector<Ref<Node>> FIELD(bgs);
    Ref<Text> FIELD(timeTex);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(helpBtn);
    Tween tw;
};

// Announces a week of the order race.
class StarRankingActivityPrepare : public BasePop {
    void setup() override;
    void okClick();

    std::vector<Ref<Node>> FIELD(bgs);
    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(descTxt);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(okBtn);
};

// The rules of the order race.
class StarRankingActivityTip : public RankTip {};

namespace StarRankingActivityScreens {

// Shows only the background of the stored rank type.
void showRankTypeBackground(const std::vector<Ref<Node>>& bgs);

}  // namespace StarRankingActivityScreens
