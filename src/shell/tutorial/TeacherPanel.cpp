#include "shell/tutorial/TeacherPanel.h"

#include "config/rows/TutorialRows.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GGLog.h"
#include "platform/core/FrameTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(TeacherPanel);

namespace {

constexpr float refreshInterval = 0.1f;
constexpr float slideDelay = 0.05f;
constexpr float slideTime = 0.8f;
// A target may take this long to slide onto the screen.
constexpr float longestEntrance = 1.5f;
// While the targets come in, a move further than this takes the message along. Later the player may be dragging them.
constexpr float movedEnough = 2;

PerRun<Ref<TeacherPanel>> openOverlay;

Vec2 middleOf(const Ref<Node>& node) {
    return node->canvasRect().center();
}

}  // namespace

Ref<TeacherPanel> TeacherPanel::ins() {
    return *openOverlay;
}

void TeacherPanel::show(const cf_teacher& guide, std::vector<Ref<Node>> targets) {
    hide();
    const Ref<TeacherPanel> overlay =
        guide.isAutoPop == 1 ? GUIManager::addAutoPop<TeacherPanel>() : GUIManager::addPop<TeacherPanel>();
    *openOverlay = overlay;
    overlay->cfg = &guide;
    overlay->type = guide.type;
    overlay->targets = std::move(targets);
}

void TeacherPanel::hide() {
    if (const Ref<TeacherPanel> overlay = ins()) overlay->close();
}

void TeacherPanel::setup() {
    if (!hasTargets()) {
        GGLog::ins().Log("TeacherPanel show Transform is null");
        return close();
    }
    for (const Ref<Node>& target : targets) GGLog::ins().Log("TeacherPanel show Transform " + target->name());

    const GLayer ownLayer = TeacherManager::ins().Layer;
    if (ownLayer != GLayer::Invalid) GUIManager::AddCanvasRaycaster(node(), ownLayer);
    // The targets must be above the dimming, however high that has been asked to be.
    liftOrder = std::max(static_cast<int>(GLayer::TeacherTarget), static_cast<int>(ownLayer) + 1);
    const int handOrder = std::max(static_cast<int>(GLayer::TeacherHand), liftOrder + 1);
    GUIManager::AddCanvasRaycaster(handAnimObj, handOrder);
    GUIManager::AddCanvasRaycaster(handObj, handOrder);

    self().setState("overPop", GUIManager::popLayers().size() > 1);
    // The guide was asked for earlier, maybe behind dialogs, and a list may have scrolled its target away since.
    for (const Ref<Node>& target : targets) {
        if (const Ref<ScrollView> list = target->getInParents<ScrollView>()) list->reveal(*target);
    }
    liftTargets();
    settling = longestEntrance;
    showMessage();
    showHands();
    followTargets();
    closeTip->onClick.add({this, &TeacherPanel::closeClick});
}

bool TeacherPanel::hasTargets() const {
    const auto exists = [](const Ref<Node>& target) { return static_cast<bool>(target); };
    return !targets.empty() && std::ranges::all_of(targets, exists) && targets.front()->isActiveInHierarchy();
}

void TeacherPanel::liftTargets() const {
    for (const Ref<Node>& target : targets) {
        if (GUIManager::getSortLayer(target) == liftOrder) continue;
        // A node that is already raised would go on being hit at its old order.
        GUIManager::RemoveCanvasRaycaster(target);
        GUIManager::AddCanvasRaycaster(target, liftOrder);
    }
}

void TeacherPanel::showMessage() {
    LanguageExtend::SetLang(msgTxt, cfg->msg);
    placeMessage();
}

// The row cannot know where its targets lie on this board and in this shape of window, nor whether they are still
// moving, as the buttons of a rising dialog are.
void TeacherPanel::placeMessage() {
    content->setAnchoredPosition(cfg->msgPos);
    placedFor = targetSpan();
    const float top = placedFor.y + clearance;
    const float bottom = placedFor.x - clearance;
    const Rect message = box->canvasRect();
    if (message.min.y >= top || message.max.y <= bottom) return;
    const float shift = top + bottom < 0 ? top - message.min.y : bottom - message.max.y;
    const Rect screen = self().canvasRect();
    const float shiftOnScreen = std::min(std::max(shift, screen.min.y - message.min.y), screen.max.y - message.max.y);
    content->setAnchoredPosition(cfg->msgPos + Vec2(0, shiftOnScreen));
}

Vec2 TeacherPanel::targetSpan() const {
    const Rect first = targets.front()->canvasRect(), last = targets.back()->canvasRect();
    return {std::min(first.min.y, last.min.y), std::max(first.max.y, last.max.y)};
}

void TeacherPanel::showHands() {
    const bool isMessageOnly = cfg->hideHand == 1;
    const bool closesAnywhere = cfg->canClickMaskClose == 1;
    closeTip->setActive(isMessageOnly || closesAnywhere);
    closeHint->setActive(isMessageOnly && !closesAnywhere);
    box->setState("tapToClose", closeTip->node()->isActive());
    handAnimObj->setActive(!isMessageOnly && targets.size() == 1);
    handObj->setActive(!isMessageOnly && targets.size() > 1);

    if (isMessageOnly) targets.front()->setInputMode(InputMode::PassThrough);
    if (handObj->isActive()) {
        handObj->setCanvasPosition(middleOf(targets.front()));
        GTimer::ins().addDelay({this, &TeacherPanel::setHandMove}, slideDelay, "teacher setHandMove");
    }
}

void TeacherPanel::setHandMove() {
    if (isClosing || !hasTargets()) return;
    handObj->setCanvasPosition(middleOf(targets.front()));
    handMove = tween::moveWorld(handObj, middleOf(targets.back()) / canvasUnitsPerWorldUnit, slideTime)
                   .ease(Ease::Linear)
                   .loops(-1, LoopType::Yoyo);
}

void TeacherPanel::update() {
    if (isClosing) return;
    if (!hasTargets()) return close();
    followTargets();
    settling = std::max(0.0f, settling - FrameTime::delta());
    const Vec2 span = targetSpan();
    const bool hasMoved = std::abs(span.x - placedFor.x) > movedEnough || std::abs(span.y - placedFor.y) > movedEnough;
    if (settling > 0 && hasMoved) placeMessage();

    // A target that is scrolled out of sight would leave the player with nothing to touch.
    const bool isInSight = self().canvasRect().contains(middleOf(targets.front()));
    timeOutOfSight = isInSight ? 0 : timeOutOfSight + FrameTime::delta();
    if (timeOutOfSight > longestEntrance) return close();

    // A target's owner may have lowered it, as the board does when an item lands.
    timer += FrameTime::delta();
    if (timer < refreshInterval) return;
    timer = 0;
    liftTargets();
}

void TeacherPanel::followTargets() {
    for (size_t i = 0; i < spots.size(); ++i) {
        spots[i]->setActive(i < targets.size());
        if (i < targets.size()) spots[i]->setCanvasPosition(middleOf(targets[i]));
    }
    const Vec2 tip = middleOf(targets.front()) + cfg->handOffset;
    handAnimObj->setCanvasPosition(tip);

    // Near an edge of the screen the hand turns, so that it stays in view.
    const Rect reach = Rect::around(tip, Vec2(2 * handAnimObj->height()));
    const Rect screen = self().canvasRect();
    const bool isFromAbove = reach.min.y < screen.min.y;
    handAnimObj->setState("fromAbove", isFromAbove);
    handAnimObj->setState("mirrored", isFromAbove ? reach.min.x < screen.min.x : reach.max.x > screen.max.x);
}

void TeacherPanel::closeClick() {
    TeacherManager::ins().finishSpecial(type);
    close();
}

void TeacherPanel::close() {
    if (isClosing) return;
    // Before the queue moves on, so that the next pop can start a guide of its own.
    letGo();
    BasePop::close();
    TeacherManager::hooks().overlayClosed(cfg->id);
}

// A queued overlay can be destroyed without being closed.
void TeacherPanel::onDestroy() {
    GTimer::ins().removeDelay({this, &TeacherPanel::setHandMove});
    if (!isClosing) letGo();
}

void TeacherPanel::letGo() {
    handMove.kill();
    if (liftOrder != 0) {
        for (const Ref<Node>& target : targets) {
            if (target) GUIManager::RemoveCanvasRaycaster(target);
        }
        if (cfg->hideHand == 1 && targets.front()) targets.front()->setInputMode(InputMode::Normal);
    }
    if (ins() != this) return;
    *openOverlay = nullptr;
    TeacherManager::ins().onOverlayLost(*cfg);
}
