#pragma once

#include <memory>
#include <vector>

#include "data/records/RankingRecords.h"
#include "rankings/screens/RankCupRow.h"

class Button;
class Image;
class RecyclingList;
class Text;

// One row of the gold-black list: a cup or the place, the collector's picture, the name and the score.
class RankGoldBlackScoreItem : public RankCupRow {
public:
    void show(const RankGoldBlackScoreData& data);

private:
    Ref<Image> FIELD(roleImg);
};

// The heights of the player's area and of the main list, by how many raiders show.
struct RankGoldBlackScoreHeights {
    float FIELD(own);
    float FIELD(main);
};

// The gold-black ranking: the main list above, and below it the player with the raiders close behind.
class RankGoldBlackScorePanel : public BasePop {
public:
    // The pictures of the screen, those of its rows hidden in the template too, the cups of the first places and the
    // collectors' pictures of the rows and the raiders, held ready on the atlas's pages at the sizes that the screen
    // draws them for as long as what is returned is kept, so that its first opening does not wait for them: the home
    // screen's way to it holds them while the ranking is open.
    static std::shared_ptr<const void> holdPictures();

private:
    void setup() override;
    void bindRow(int index, Ref<Node> row);

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(helpBtn);
    // The list has rows only for the collectors in view, however many there are.
    Ref<RecyclingList> FIELD(mainList);
    Ref<Node> FIELD(selfDataContent);
    Ref<RankGoldBlackScoreItem> FIELD(cell);
    std::vector<RankGoldBlackScoreHeights> FIELD(dynamicHeights);

    std::vector<RankGoldBlackScoreData> mainRows;
};

// The rules of the gold-black ranking.
class RankGoldBlackScoreTip : public RankTip {};

// The home screen's way to the gold-black ranking, shown while it is open.
class RankGoldBlackScoreButton : public Component {
public:
    void start() override;
    void onEnable() override;

private:
    void refresh();

    Ref<Button> FIELD(btn);
    std::shared_ptr<const void> panelPictures;
};
