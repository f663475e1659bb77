#pragma once

#include "platform/scene/Node.h"

class Slider;

// A progress bar that a screen shows in place of what it is still loading.
class LoadingPanel : public Component {
public:
    static Ref<LoadingPanel> GetLoadPanel(const Ref<Node>& parent);
    void OnProgressChange(float progress);

    void onCreate() override { OnProgressChange(0); }

private:
    Ref<Slider> FIELD(_progresSlider);
};
