#pragma once

#include "platform/ui/Toggle.h"

// The game's toggle: its check mark fades, and it sounds whenever it comes on.
class MyToggle : public Toggle {
public:
    // Refuses to switch, with a tip, until the clock is synchronised.
    bool FIELD(needServerTime);

    void cgFade(bool _isOn);

    void onCreate() override;
    void onDestroy() override;
    void onPointerClick(const PointerEvent& event) override;

private:
    bool shownOn = false;
};
