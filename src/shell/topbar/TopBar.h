#pragma once

#include "shell/ui/BaseLayer.h"

// The bar of counters above every main layer.
class TopBar : public BaseLayerPlugin {
public:
    // Adapts the bar to the main layer that has just opened.
    static void changeLayer();
};
