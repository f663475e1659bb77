#pragma once

#include "board/live/BattleEntityBase.h"
#include "platform/core/Geometry.h"

class Text;
struct cf_storyDialogBase;

// The speech bubble of a customer. It hangs on the card and keeps itself on screen.
class RoleDialog : public BattleEntityBase {
public:
    static Ref<RoleDialog> create(const Ref<GBattle>& battle, const Ref<Node>& pa, const cf_storyDialogBase& cfg);
    void hide();

    void lateUpdate() override { checkBound(); }

private:
    void checkBound();

    Ref<Node> FIELD(box);
    Ref<Text> FIELD(msgTxt);
    // The width of the text at the right edge of the screen, and with room to spare.
    float FIELD(narrowWidth, 150);
    float FIELD(usualWidth, 280);
    float FIELD(screenMargin, 8);
};
