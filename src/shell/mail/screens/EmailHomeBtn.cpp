/*
 * Keeps the home screen's mail button in step with the player's level and with the unread mails.
 * Level changes decide whether the button shows at all, while new or changed mails only redraw the
 * red point and its number. The event bindings made on creation are taken back on destruction.
 */
#include "shell/mail/screens/EmailHomeBtn.h"

#include "config/cf_const.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "services/mail/EmailManager.h"
#include "shell/mail/screens/EmailPanel.h"
#include "shell/ui/GUIManager.h"

COMPONENT(EmailHomeBtn);

void EmailHomeBtn::onCreate() {
    RefreshRedPoint();
    EEvent::ins().On(EEventName::LevelUp, {this, &EmailHomeBtn::Refresh});
    EEvent::ins().On(EEventName::OnReceiveNewEmail, {this, &EmailHomeBtn::RefreshRedPoint});
    EEvent::ins().On(EEventName::OnEmailStatusChange, {this, &EmailHomeBtn::RefreshRedPoint});
    _emailBtn->onClick.add({this, &EmailHomeBtn::OnEmailClick});
    Refresh();
}

void EmailHomeBtn::onDestroy() {
    EEvent::ins().Off(EEventName::LevelUp, {this, &EmailHomeBtn::Refresh});
    EEvent::ins().Off(EEventName::OnReceiveNewEmail, {this, &EmailHomeBtn::RefreshRedPoint});
    EEvent::ins().Off(EEventName::OnEmailStatusChange, {this, &EmailHomeBtn::RefreshRedPoint});
}

void EmailHomeBtn::Refresh() {
    _emailBtn->setActive(DB::User().Level >= cf_const::values().mailOpenLevel);
}

void EmailHomeBtn::RefreshRedPoint() {
    constexpr int mostShown = 99;
    int count = 0;
    // Fills count as well as saying whether the point shows, so it has to run before the number is
    // written.
    _redPoint->setActive(EmailSystem::EmailManager::Instance().IsNotNewEmail(count));
    // 99 is written out, 100 and above become "99+".
    _notReadNumLabel->setText(count <= mostShown ? std::to_string(count) : "99+");
}

void EmailHomeBtn::OnEmailClick() {
    GUIManager::addPop<EmailPanel>();
}
