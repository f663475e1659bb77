/*
 * Puts the shell's own screens up one at a time: loading layers, message and link pops, the
 * waiting mask and the tips. Each entry starts with buildEmptyScene and then opens its screen over
 * that, through GUIManager or the screen's own static call. Progress, texts and addresses are
 * handed in as fixed values or read from the game's settings, so an entry needs nothing from the
 * entries before it.
 */
#include "framework/language/GWord.h"
#include "home/startup/LayerLogin.h"
#include "home/startup/LoginScene.h"
#include "lab/gallery/Gallery.h"
#include "platform/ui/Slider.h"
#include "shell/GameManager.h"
#include "shell/dialogs/LinkPop.h"
#include "shell/dialogs/PopOk.h"
#include "shell/dialogs/RenamePop.h"
#include "shell/dialogs/TalkTip.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/LoadingPanel.h"
#include "shell/ui/MaskLoading.h"

GALLERY_UNSTARTED(LayerLogin) {
    buildEmptyScene();
    GUIManager::make("LayerLogin", BaseScene::canvasTrans())->get<LayerLogin>()->LoadingProgressChange(0.6f);
}

GALLERY_UNSTARTED(ResetConfigLayer) {
    buildEmptyScene();
    const Ref<Node> layer = GUIManager::make("ResetConfigLayer", BaseScene::canvasTrans());
    layer->get<BaseLayer>()->setEnabled(false);  // or it would leave for home before its picture is taken
    // Set by hand, since the disabled layer is not there to drive it: the bar stands at three
    // quarters.
    layer->getInChildren<Slider>()->setValue(0.75f);
}

GALLERY_UNSTARTED(MaskLoading) {
    buildEmptyScene();
    MaskLoading::showAndHide(1, {});
}

GALLERY_UNSTARTED(LoadingPanel) {
    buildEmptyScene();
    LoadingPanel::GetLoadPanel(GUIManager::popContainer())->OnProgressChange(0.4f);
}

GALLERY_UNSTARTED(PopOkMessage) {
    buildEmptyScene();
    GUIManager::addPop<PopOk>()->show(GWord::ErrorImage());
}

GALLERY_UNSTARTED(PopOkQuestion) {
    buildEmptyScene();
    GUIManager::askToQuit();
}

GALLERY_UNSTARTED(RenamePop) {
    buildEmptyScene();
    GUIManager::addPop<RenamePop>();
}

GALLERY_UNSTARTED(LinkPop) {
    buildEmptyScene();
    GUIManager::addPop<LinkPop>()->show(game.settings.helpUrl + "/.faq/style2/index.html#/?platform=And&lang=English");
}

GALLERY_UNSTARTED(LinkPopMail) {
    buildEmptyScene();
    // The same pop as in LinkPop, given a mailto: address in place of a web page, to show how it
    // takes the other kind of link.
    GUIManager::addPop<LinkPop>()->show("mailto:" + game.settings.supportMail + "?subject=Feedback");
}

GALLERY_UNSTARTED(WaitingPop) {
    buildEmptyScene();
    GameManager::OpenWaiting(10);
    game.wait(0.5);
}

GALLERY_UNSTARTED(Tips) {
    buildEmptyScene();
    // Both tips go up in the same entry, so they must leave each other room on one screen.
    StoryTip::show(0, GWord::NoNet());
    TalkTip::show({2.6f, 2}, GWord::GoldPassExpAdditionUnlockTips());
}
