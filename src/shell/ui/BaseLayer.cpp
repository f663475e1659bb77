/*
 * Keeps the flag of the layer opened last, which a dialog tests before it shows.
 */
#include "shell/ui/BaseLayer.h"

#include "platform/core/PerRun.h"

namespace {
PerRun<MainLayerTypes> layerNow{MainLayerTypes::Home};
}

MainLayerTypes BaseLayer::LayerNow() {
    return *layerNow;
}

// Every bit of the open layer's flag must be in `tps`.
bool BaseLayer::IsLayer(MainLayerTypes tps) {
    const int now = static_cast<int>(*layerNow);
    return (now & static_cast<int>(tps)) == now;
}

void BaseLayer::open(Callback<> openCall) {
    *layerNow = mainSceneLayer;
    openCall();
}

void BaseLayer::close(Callback<> endCall) {
    onCloseAction();
    self().destroy();
    endCall();
}
