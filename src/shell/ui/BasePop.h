#pragma once

#include <functional>
#include <optional>

#include "shell/ui/BaseLayer.h"
#include "shell/ui/BaseScene.h"

class MaskPop;

// The base of every dialog. Open one with `GUIManager::addPop<T>()` and fill it at once: `setup` runs later, in the
// first frame in which it shows, and never for one that is closed or refused before that.
// Its panel is the child "Image". An override of `start`, `onEnable`, `onDisable` or `close` calls the one here.
class BasePop : public Component {
public:
    using PopDelegateAgent = std::function<bool()>;

    // Does nothing the second time. From here on the dialog takes no input.
    virtual void close();
    // Closes without animation.
    void ForceClose();
    // The back key, while this is the newest shown dialog.
    virtual void onBackKey() { close(); }

    // A condition that is tested when the dialog is about to show, and who hears its answer.
    void registerCanPopAgent(PopDelegateAgent agent, Callback<bool> canPopResultAction = {});

    void onEnable() override;
    void start() override;
    void onDisable() override;

    // How long its panel goes on rising, in seconds: 0 once it has risen, or for one shown without an entrance.
    float risingLeft() const;

    // Raised when it has gone.
    Signal<> onCloseAction;
    // It came through the queue.
    bool isAutoPop = true;
    // It waits unseen at its place in the queue until let show.
    bool isHeldBack = false;
    bool isClosing = false;

    bool FIELD(isOpenAnimation, true);
    bool FIELD(isCloseAnimation, true);
    bool FIELD(addMask, true);
    bool FIELD(playSound, true);
    SceneTypes FIELD(showScene, SceneTypes::ANY);
    MainLayerTypes FIELD(showMainLayer, MainLayerTypes::ANY);
    // It shows only once the clock is synchronised.
    bool FIELD(needServerTime);

protected:
    virtual bool canPop();
    // Fills the dialog and wires its buttons.
    virtual void setup() = 0;

    Ref<MaskPop> popMask;

private:
    bool mayShow();
    void clearAnimations();
    void finishClosing();

    PopDelegateAgent _canPopAgent;
    Callback<bool> _canPopResultAction;
    // Where the panel rests, once the entrance has moved it.
    std::optional<Vec2> oldPos;
    std::optional<double> risingSince;
    Callback<> HANDLER(close);
};
