#include "orders/stories/screens/RoleDialog.h"

#include <glm/common.hpp>
#include <limits>
#include <utility>

#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "config/rows/StoryRows.h"
#include "framework/language/LanguageManager.h"
#include "framework/utils/GUtils.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Text.h"

COMPONENT(RoleDialog);

namespace {

constexpr float bornScale = 0.3f;
constexpr float growSeconds = 0.2f;

// What is shown of a strip button, padlock and all: its parts, not the strip's tall slot that holds them. Empty when
// nothing is. The bubble asks in every frame, so each part is placed from its parent as it is walked, as the part's own
// canvas transform would place it, instead of from the root again.
Rect shownRect(const Node& slot, const Affine& placed) {
    Rect shown{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    const auto widen = [&shown](const Rect& rect) {
        shown = {glm::min(shown.min, rect.min), glm::max(shown.max, rect.max)};
    };
    for (int i = 0; i < slot.childCount(); ++i) {
        const Ref<Node> part = slot.child(i);
        if (!part->isActiveInHierarchy()) continue;
        const Affine partPlaced = placed * Affine::from(part->localPosition(), part->scale(), part->rotation());
        widen(partPlaced.apply(part->localRect()));
        if (const Rect inner = shownRect(*part, partPlaced); !inner.empty()) widen(inner);
    }
    return shown;
}

}  // namespace

Ref<RoleDialog> RoleDialog::create(const Ref<GBattle>& battle, const Ref<Node>& pa, const cf_storyDialogBase& cfg) {
    const Ref<RoleDialog> bubble = BattleUtils::load("RoleDialog", pa, "RoleDialog")->get<RoleDialog>();
    bubble->setHolder(battle);
    // The main board keeps its bubbles while the player is at home, where the language can change.
    const Callback<> showLine{bubble, [text = bubble->msgTxt, &cfg] { cfg.setLang(text); }};
    showLine();
    Language::LanguageManager::Instance().AddEventHandler(showLine);
    bubble->checkBound();
    bubble->self().setScale(bornScale);
    tween::scale(bubble->node(), 1, growSeconds).ease(Ease::OutBack);
    return bubble;
}

void RoleDialog::hide() {
    tween::killAll(node());
    tween::scale(node(), 0, growSeconds).onComplete({this, [this] { self().destroy(); }});
}

// How far from the screen's left edge the board's side buttons reach where they stand within a bubble's reach of the
// face's height; 0 where none do. A holder whose button is hidden shows nothing.
float RoleDialog::sideButtonsReach() const {
    const Ref<Node> row = battle && !keepClearOf.empty() ? battle->rootTrans()->findBelow(keepClearOf) : nullptr;
    if (!row || !row->isActiveInHierarchy()) return 0;
    const auto isShown = [](const Ref<Node>& button) {
        const std::vector<Ref<Node>> inside = button->children();
        return button->isActiveInHierarchy() &&
               (inside.empty() || std::ranges::any_of(inside, [](const Ref<Node>& part) { return part->isActive(); }));
    };
    const float faceY = self().canvasPosition().y;
    const float screenLeft = -Viewport::canvasSize().x / 2;
    float reached = 0;
    for (const Ref<Node>& button : row->children()) {
        const Rect rect = button->canvasRect();
        if (isShown(button) && faceY > rect.min.y - reach && faceY < rect.max.y + reach)
            reached = std::max(reached, rect.max.x - screenLeft);
    }
    return reached;
}

// The box takes the side of the face with more room, preferring the right, and narrows before the screen's edge, or
// on the left before the board's side buttons.
void RoleDialog::checkBound() {
    const float half = Viewport::canvasSize().x / 2;
    const float x = self().canvasPosition().x;
    const float roomRight = half - screenMargin - x - reach - framePadding;
    const float roomLeft = half - std::max(screenMargin, sideButtonsReach() + screenMargin) + x - reach - framePadding;
    const bool isOnLeft = roomRight < narrowWidth && roomLeft > roomRight;
    const float width = std::clamp(isOnLeft ? roomLeft : roomRight, narrowWidth, usualWidth);
    if (msgTxt->node()->width() != width) msgTxt->node()->setWidth(width);

    keepAboveStrip();

    const float side = isOnLeft ? -1.f : 1.f;
    if (box->localPosition().x == side * std::abs(box->localPosition().x)) return;
    box->setPivot({isOnLeft ? 1.f : 0.f, 0.5f});
    box->setLocalX(-box->localPosition().x);
    tail->setLocalX(-tail->localPosition().x);
    tail->setRotation(-90 * side);
}

// The box and its tail rise, up to `mostLifted`, so that the box's foot stays above the strip's buttons that stand
// under it, their padlocks too, instead of covering them. The tail then points a little higher on the face.
void RoleDialog::keepAboveStrip() {
    if (!std::exchange(stripButtonsFound, true) && battle) {
        for (const std::string& name : GUtils::SplitStringToStringList(keepAbove, ' ')) {
            if (const Ref<Node> button = name.empty() ? nullptr : battle->rootTrans()->findBelow(name))
                stripButtons.push_back(button);
        }
    }
    const Rect shown = box->canvasRect();
    const float foot = -box->height() / 2;
    float lift = 0;
    for (const Ref<Node>& button : stripButtons) {
        if (!button || !button->isActiveInHierarchy()) continue;
        const Rect rect = shownRect(*button, button->canvasTransform());
        if (rect.empty() || rect.max.x <= shown.min.x || rect.min.x >= shown.max.x) continue;
        const float top = self().toLocal({rect.center().x, rect.max.y + stripGap}).y;
        lift = std::max(lift, top - foot);
    }
    lift = std::min(lift, mostLifted);
    if (box->localPosition().y == lift) return;
    box->setLocalY(lift);
    tail->setLocalY(lift);
}
