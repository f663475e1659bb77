#pragma once

#include "enums/MainLayerTypes.h"
#include "platform/core/Signal.h"
#include "platform/scene/Node.h"

// A full screen, of which exactly one is open: the start-up, the board, home or the reset.
class BaseLayer : public Component {
public:
    // The flag of the open layer.
    static MainLayerTypes LayerNow();
    static bool IsLayer(MainLayerTypes tps);

    virtual void open(Callback<> openCall);
    virtual void close(Callback<> endCall);

    Signal<> onCloseAction;
    MainLayerTypes FIELD(mainSceneLayer, MainLayerTypes::Home);
    // The dialogs that a tap on the layer opens, by class, readied ahead before all others.
    std::vector<std::string> FIELD(dialogsAtHand);
};

// Lies above the main layer and outlasts its changes.
class BaseLayerPlugin : public Component {};

// Lies between the plug-ins and the pops.
class BaseLayerBottom : public Component {};
