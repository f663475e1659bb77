#pragma once

#include "platform/core/PerRun.h"
#include "shell/ui/BaseLayer.h"

class GBattle;

// The main layer on which the boards are shown. It keeps the main board from one visit to the next.
class LayerBattle : public BaseLayer {
public:
    // The main board, once it has been opened.
    static Ref<GBattle> battle();
    // Opens the main board, or shows the board of the current room again.
    static void LoadBattle();
    // Builds the main board anew after a login has replaced the save.
    static void resetBattle(bool isNotChangeLayer);

    // Off, the layer does not load a board when it starts.
    void setRefreshBattle(bool refresh) { refreshBattle = refresh; }
    void start() override;

    // Cleared to make the next `LoadBattle` do nothing.
    static inline PerRun<bool> onceCanLoadBattle{true};

private:
    bool refreshBattle = true;
};
