#include "orders/stories/screens/RoleDialog.h"

#include "board/rules/BattleUtils.h"
#include "config/rows/StoryRows.h"
#include "framework/language/LanguageManager.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Text.h"

COMPONENT(RoleDialog);

namespace {

constexpr float bornScale = 0.3f;
constexpr float growSeconds = 0.2f;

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

// The tail stays with the speaker, and the box gives way to the edges of the screen.
void RoleDialog::checkBound() {
    const float edge = Viewport::canvasSize().x / 2 - screenMargin;
    const float x = self().canvasPosition().x;
    const float overhang = std::max(x + usualWidth / 2 - edge, 0.f);
    const float width = std::max(narrowWidth, usualWidth - overhang);
    if (msgTxt->node()->width() != width) msgTxt->node()->setWidth(width);

    const float reach = std::max(edge - box->width() / 2, 0.f);
    const float shift = std::clamp(x, -reach, reach) - x;
    if (box->localPosition().x != shift) box->setLocalX(shift);
}
