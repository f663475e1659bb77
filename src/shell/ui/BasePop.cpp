/*
 * Takes a dialog from its entrance to its removal. `onEnable` lays the mask and starts the
 * entrance, `start` asks `mayShow` and then calls `setup`, and `close` plays the exit and ends in
 * `finishClosing`, which lets the next queued pop in. `isClosing` keeps a dialog on its way out
 * from being set up or closed again.
 */
#include "shell/ui/BasePop.h"

#include "framework/motion/TweenMgr.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GGLog.h"
#include "platform/core/FrameTime.h"
#include "shell/GameManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/MaskPop.h"
#include "shell/ui/UIDestroyCall.h"
#include "shell/ui/UiHooks.h"

namespace {
constexpr const char* panelName = "Image";
constexpr float maskFadeTime = 0.2f;
}  // namespace

void BasePop::registerCanPopAgent(PopDelegateAgent agent, Callback<bool> canPopResultAction) {
    _canPopAgent = std::move(agent);
    _canPopResultAction = std::move(canPopResultAction);
}

void BasePop::onEnable() {
    if (isClosing) return;
    if (addMask && !popMask) popMask = MaskPop::create(node());
    const Ref<Node> panel = self().find(panelName);
    // The panel is drawn as one picture: moved as it rises and sinks, and not drawn again for what changes around it.
    if (panel) panel->setMovesWhole(true);
    if (panel && isOpenAnimation) {
        // Read before the entrance moves the panel, so that `clearAnimations` can put it back if
        // the dialog is hidden midway.
        oldPos = panel->anchoredPosition();
        TweenMgr::DialogIn(panel, panel->localPosition());
        risingSince = FrameTime::now();
    }
}

void BasePop::onDisable() {
    // The exit must run to its end even unseen: the close callbacks and the queue wait for it.
    if (!isClosing) clearAnimations();
}

void BasePop::start() {
    if (isClosing) return;
    if (!mayShow()) return ForceClose();

    // `addMask` may have been cleared since `onEnable` made the mask.
    if (!addMask && popMask) popMask->node()->destroy();
    UiHooks::installed().readyAds();
    // A dialog whose buttons may not be wired would trap the player behind its mask.
    if (!guarded([this] { setup(); })) return ForceClose();
    if (playSound) {
        AudioManager::PlaySound(self().name() == "Store" ? SoundType::SFX_Store_Open
                                                         : SoundType::SFX_Generic_Popup_Open);
    }
    UiHooks::installed().hideBanner();
}

float BasePop::risingLeft() const {
    if (!risingSince || isClosing) return 0;
    // Were `actTime` 0.5, a panel that set off 0.2 seconds ago would have 0.3 left; after 0.5 the
    // difference turns negative and is cut to 0.
    return std::max(0.f, TweenMgr::actTime - static_cast<float>(FrameTime::now() - *risingSince));
}

bool BasePop::canPop() {
    bool answer = true;
    // An agent that throws leaves the answer true.
    if (_canPopAgent) guarded([&] { answer = _canPopAgent(); });
    _canPopResultAction(answer);
    return answer;
}

bool BasePop::mayShow() {
    const bool popJudge = canPop() && (!needServerTime || GTimeServer::IsServerTime());
    const bool isScene = BaseScene::IsScene(showScene);
    // The layer counts only in a scene of the kind `main`: in one of the kind `login`, 4 & 2 is 0
    // and not 2, so any layer will do.
    const bool isLayer = !BaseScene::IsScene(SceneTypes::main) || BaseLayer::IsLayer(showMainLayer);
    if (popJudge && isScene && isLayer) return true;
    GGLog::ins().LogY(formatText("===>{0} ForceClose,popJudge: {1} IsScene:{2} IsLayer: {3}", self().name(), popJudge,
                                 isScene, isLayer));
    return false;
}

void BasePop::close() {
    if (std::exchange(isClosing, true)) return;
    self().setInputMode(InputMode::Swallow);
    if (playSound) AudioManager::PlaySound(SoundType::SFX_Generic_Popup_Close);
    if (addMask && popMask) popMask->close(maskFadeTime);
    // Done before the exit plays, so that `popIsEmpty` below no longer counts this dialog.
    GUIManager::removePop(this);

    if (const Ref<Node> panel = self().find(panelName); panel && isCloseAnimation) {
        tween::killAll(panel);
        TweenMgr::DialogOut(panel, panel->localPosition(), {this, &BasePop::finishClosing});
    } else {
        finishClosing();
    }
    if (BaseLayer::IsLayer(MainLayerTypes::Battle) && GUIManager::popIsEmpty()) UiHooks::installed().showBanner();
}

void BasePop::finishClosing() {
    self().destroy();
    // The callbacks run before the queue moves on, so a pop that one of them opens keeps the
    // queued ones waiting.
    onCloseAction();
    GUIManager::popAuto();
}

void BasePop::ForceClose() {
    UIDestroyCall::add(node(), {this, &BasePop::clearAnimations});
    // Without these flags `close` skips the mask's fade and the exit, and finishes within this
    // call.
    addMask = isOpenAnimation = isCloseAnimation = false;
    close();
}

void BasePop::clearAnimations() {
    const Ref<Node> panel = self().find(panelName);
    if (!panel) return;
    tween::killAll(panel);
    if (!oldPos) return;
    panel->setAnchoredPosition(*oldPos);
    panel->setAlpha(1);
}
