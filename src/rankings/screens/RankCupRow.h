#pragma once

#include <string>

#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;

// A ranking row whose first three places show cups: the name, the score, the place, and the mark of the player's
// own row.
class RankCupRow : public Component {
public:
    // The places that show cups, from the first.
    static constexpr int cupPlaces = 3;
    // The cup of a place among them.
    static std::string cupPicture(int place);

protected:
    // The cup of places 1 to 3, and no number; any other place shows `number` in the number text of the row's kind.
    void showPlace(bool isOwn, int ranking, const std::string& number);

    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(scoreTxt);
    Ref<Text> FIELD(numTxt);
    Ref<Text> FIELD(numSelfTxt);
    Ref<Node> FIELD(selfTag);
    Ref<Image> FIELD(rankCup);
};

// The rules of a ranking, closed by its button or a tap beside it.
class RankTip : public BasePop {
protected:
    void setup() override;

    Ref<Button> FIELD(closeButton);
    Ref<Button> FIELD(closeButtonBg);
};
