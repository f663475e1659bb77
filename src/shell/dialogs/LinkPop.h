#pragma once

#include "shell/ui/BasePop.h"

class Button;
class Text;

// Shows an address that the machine had no program for, so that the player can copy it into one.
class LinkPop : public BasePop {
public:
    // From now on, an address that cannot be opened comes up in this dialog.
    static void install();

    // A mail address is shown and copied without its subject and body.
    void show(const std::string& url);

private:
    void setup() override;
    void copyClick();

    std::string address;

    Ref<Text> FIELD(webTxt);
    Ref<Text> FIELD(mailTxt);
    Ref<Text> FIELD(addressTxt);
    Ref<Button> FIELD(copyBtn);
    Ref<Button> FIELD(okBtn);
    Ref<Button> FIELD(closeBtn);
};
