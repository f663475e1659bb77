#pragma once

#include "shell/ui/BaseLayer.h"

class Slider;

// A short loading screen on the way home, which reloads the constants for the player's new user group.
class ResetConfigLayer : public BaseLayer {
public:
    void onCreate() override;
    void start() override;

private:
    Routine reloadConstants();
    void showProgress(float seconds);
    void completeProgress();
    void tryChangeToHome();

    Ref<Slider> FIELD(sliderProgress);
    bool _isLoadingCompleted = false;
    bool _isProgressCompleted = false;
    bool _isChangeLayer = false;
};
