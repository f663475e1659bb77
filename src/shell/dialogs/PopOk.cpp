/*
 * Leads all three buttons into answer, which notes the choice, runs the callbacks and closes the
 * dialog. It calls askCall and the follow-up without a check, so it relies on an unset Callback
 * being callable.
 */
#include "shell/dialogs/PopOk.h"

#include "framework/language/LanguageExtend.h"
#include "platform/ui/Button.h"
#include "shell/ui/GUIManager.h"

COMPONENT(PopOk);

void PopOk::setup() {
    okBtn->onClick.add({this, &PopOk::okClick});
    noBtn->onClick.add({this, &PopOk::noClick});
    clsoeBtn->onClick.add({this, &PopOk::closeClick});
    GUIManager::AddCanvasRaycaster(node(), alertSortLayer);
}

void PopOk::show(std::string_view msg, Callback<> endCall) {
    noBtn->setActive(false);
    LanguageExtend::SetLang(msgTxt, msg);
    this->endCall = std::move(endCall);
}

void PopOk::showAsk(std::string_view msg, Callback<bool> endCall, Callback<bool> closeAskCall) {
    LanguageExtend::SetLang(msgTxt, msg);
    askCall = std::move(endCall);
    this->closeAskCall = std::move(closeAskCall);
}

void PopOk::okClick() {
    answer(true, endCall);
}

void PopOk::noClick() {
    answer(false, {});
}

void PopOk::closeClick() {
    answer(false, endCall);
}

void PopOk::answer(bool yes, const Callback<>& afterwards) {
    // The first tap counts; another one during the closing must not run the callbacks again.
    if (isClosing) return;
    // onDestroy passes this on to closeAskCall, so a dialog that goes without an answer reports
    // false.
    isOk = yes;
    askCall(yes);
    afterwards();
    close();
}
