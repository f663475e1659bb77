#pragma once

#include "rankings/screens/RankCupRow.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;

// Announces a period of the collect ranking, and leads to its board.
class CollectRankingActivityPrepare : public BasePop {
    void setup() override;
    void OnClickButtonOk();

    Ref<Image> FIELD(prepareIcon);
    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(descTxt);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(okBtn);
};

// The rules of the collect ranking.
class CollectRankingActivityTip : public RankTip {
    void setup() override;

    Ref<Text> FIELD(desc1);
    Ref<Text> FIELD(desc2);
    Ref<Text> FIELD(desc3);
    Ref<Image> FIELD(icon1);
    Ref<Image> FIELD(icon2);
    Ref<Image> FIELD(icon3);
};

namespace CollectRankingActivityScreens {

// The name of a picture of "ActivityCollect/" for the kind of item that the period collects.
std::string pictureName(std::string_view prefix);
// Opens the time board of the period, if the player has joined it.
void EnterTimeBattle();

}  // namespace CollectRankingActivityScreens
