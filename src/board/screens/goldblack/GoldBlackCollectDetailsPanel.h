#pragma once

#include <set>
#include <vector>

#include "board/screens/goldblack/UIGoldBlackCollectDetailsItem.h"
#include "enums/BattleType.h"
#include "shell/ui/BasePop.h"

class RecyclingList;

// A board's page of the collection book: its score, and every line of its cards.
class GoldBlackCollectDetailsPanel : public BasePop {
public:
    void Show(BattleType battleType);
    void onDestroy() override;

    // The cards that have a red dot on the open page.
    static inline PerRun<std::set<int>> ShowRedPointDict;

private:
    void setup() override;
    void fillList();
    // Scrolls to the first line with a red dot.
    void JumpScorllToIndex();

    Ref<Button> FIELD(_closeBtn);
    Ref<Image> FIELD(_sceneImage);
    Ref<Image> FIELD(_itemTypeImage);
    Ref<Text> FIELD(_itemTypeNumLabel);
    Ref<RecyclingList> FIELD(_scroll);
    Ref<Node> FIELD(_scoreBar);

    BattleType _battleType = BattleType::battle;
    std::vector<GoldBlackCollectDetailsModel> models;
};
