/*
 * Starts the field with the current name and stores the trimmed entry on OK or on submit.
 */
#include "shell/dialogs/RenamePop.h"

#include "data/DB.h"
#include "data/player/Account.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

COMPONENT(RenamePop);

void RenamePop::setup() {
    okBtn->onClick.add({this, &RenamePop::okClick});
    closeBtn->onClick.add({this, &RenamePop::close});
    ifName->onSubmit.add({this, &RenamePop::okClick});
    ifName->setText(DB::Account().GetName());
    ifName->focus();
}

void RenamePop::okClick() {
    const std::string name(strings::trim(ifName->text()));
    // "  Ann " is stored as "Ann", and a submit that arrives while the dialog is closing stores
    // nothing.
    if (!name.empty() && !isClosing) DB::Account().Name = name;
    close();
}
