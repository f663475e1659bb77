/*
 * Shows or hides the entry to the weekly cards and its red dot, and opens their dialog on a click.
 * Level and account events work out the visibility again through RefreshButton, while a status
 * change touches just the dot. The bus subscriptions made in start are undone in onDestroy.
 */
#include "offers/weeklycard/screens/UIWeeklyCardButton.h"

#include "board/live/GBattle.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "offers/weeklycard/WeeklyCardManager.h"
#include "offers/weeklycard/screens/WeeklyCardPanel.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "shell/ui/BaseLayer.h"
#include "shell/ui/GUIManager.h"

COMPONENT(UIWeeklyCardButton);

void UIWeeklyCardButton::start() {
    if (const Ref<Button> button = self().get<Button>()) button->onClick.add({this, &UIWeeklyCardButton::click});
    EEvent::ins().On(EEventName::LevelUp, {this, &UIWeeklyCardButton::RefreshButton});
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &UIWeeklyCardButton::RefreshButton});
    EEvent::ins().On(EEventName::OnWeeklyStatusChange, {this, &UIWeeklyCardButton::refreshRed});
    RefreshButton();
    refreshRed();
}

void UIWeeklyCardButton::RefreshButton() {
    bool isShown = DB::User().Level >= cf_const::values().weeklyCardOpenLevel;
    // On the board the level alone is not enough: the battle layer must be up, with an active
    // board whose isGoldBlack holds. This is read at the moment of the refresh, not watched.
    if (_pos == WeeklyCardPos::Battle) {
        const Ref<GBattle> board = GBattle::ActiveBattle();
        isShown = isShown && BaseLayer::IsLayer(MainLayerTypes::Battle) && board && board->isGoldBlack();
    }
    setActive(isShown);
    if (isShown) refreshRed();
}

void UIWeeklyCardButton::refreshRed() {
    // Without the optional field a child named "red" is used, and with neither there is no dot to
    // set.
    const Ref<Node> dot = red ? Ref<Node>(red) : self().find("red");
    if (dot) dot->setActive(WeeklyCardManager::Instance().IsShowRedPoint());
}

void UIWeeklyCardButton::click() {
    GUIManager::addPop<WeeklyCardPanel>();
}

void UIWeeklyCardButton::onDestroy() {
    EEvent::ins().Off(EEventName::LevelUp, {this, &UIWeeklyCardButton::RefreshButton});
    EEvent::ins().Off(EEventName::LoginOrDeleteAccount, {this, &UIWeeklyCardButton::RefreshButton});
    EEvent::ins().Off(EEventName::OnWeeklyStatusChange, {this, &UIWeeklyCardButton::refreshRed});
}
