#pragma once

#include "platform/ui/Button.h"

// A button that can be held as well as clicked.
class MyButtonLongPress : public Button {
public:
    Callback<> onLongPress;
    // On every release, also after a long press.
    Callback<> onPressUp;
    float FIELD(LongPressTime, 0.5f);

    void update() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerExit(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;

private:
    double _curPointDownTime = 0;
    bool _isStartPress = false;
    bool _longPressTrigger = false;
};
