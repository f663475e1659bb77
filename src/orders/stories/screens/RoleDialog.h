#pragma once

#include <string>
#include <vector>

#include "board/live/BattleEntityBase.h"
#include "platform/core/Geometry.h"

class Text;
struct cf_storyDialogBase;

// The speech bubble of a customer. It stands beside the face and keeps itself on screen.
class RoleDialog : public BattleEntityBase {
public:
    static Ref<RoleDialog> create(const Ref<GBattle>& battle, const Ref<Node>& pa, const cf_storyDialogBase& cfg);
    void hide();

    void lateUpdate() override { checkBound(); }

private:
    void checkBound();
    float sideButtonsReach() const;
    void keepAboveStrip();

    Ref<Node> FIELD(box);
    Ref<Node> FIELD(tail);
    Ref<Text> FIELD(msgTxt);
    std::vector<Ref<Node>> stripButtons;
    bool stripButtonsFound = false;
    // The width of the text near the edge of the screen, and with room to spare.
    float FIELD(narrowWidth, 150);
    float FIELD(usualWidth, 280);
    float FIELD(screenMargin, 8);
    // The row of the board's side buttons, which the box keeps clear of.
    std::string FIELD(keepClearOf);
    // The strip's own buttons, which the box keeps above as far as the face allows, and the room it leaves them.
    std::string FIELD(keepAbove);
    float FIELD(stripGap, 6);
    float FIELD(mostLifted, 40);
    // From the middle of the face to the box, and what the box puts round its text.
    float FIELD(reach, 60);
    float FIELD(framePadding, 36);
};
