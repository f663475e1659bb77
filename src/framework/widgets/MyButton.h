#pragma once

#include <vector>

#include "platform/ui/Button.h"

class Graphic;

// The game's button: it shrinks while held, sounds when tapped and drops a tap that follows another too closely.
// While disabled it shows its child "gray", and greys its own graphic and those of children with "_" in their names.
class MyButton : public Button {
public:
    // The fewest frames between two taps.
    int FIELD(cdFrameCount, 10);
    // No shrinking, no greying and no sound.
    bool FIELD(lockScaleAnim);
    // It hides after its first tap.
    bool FIELD(onceClick);
    // While disabled it keeps its colours, dimmed, as it will be possible later; a tap on it then is refused aloud.
    bool FIELD(notYet);
    // These refuse a tap with a tip that says why.
    bool FIELD(needServerTime);
    bool FIELD(needLoginAndNet);

    // A finger is on it.
    bool isPress = false;

    void setState(SelectionState state);
    void setGray(bool isShow);

    void onCreate() override;
    void onDestroy() override;
    void onPointerClick(const PointerEvent& event) override;

protected:
    void onStateChange(SelectionState state, bool instant) override;

private:
    bool acceptsTap() const;

    Ref<Node> grayObj;
    Ref<Graphic> imgSelf;
    std::vector<Ref<Graphic>> imgs;
    int oldFrameCount = 0;
    bool isShrunk = false;
};

namespace MyButtonExtend {

// Leaves any other button, or none, alone.
void SetLockScaleAnim(const Ref<Button>& btn, bool isLock);

}  // namespace MyButtonExtend
