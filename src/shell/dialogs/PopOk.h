#pragma once

#include <string_view>

#include "shell/ui/BasePop.h"

class Button;
class Text;

// The message dialog: a piece of information or a question. A message is a language key or a ready text.
//
//   GUIManager::addPop<PopOk>()->showAsk(GWord::HammerUse(), {this, &Hammer::onAnswer});
class PopOk : public BasePop {
public:
    // `endCall` runs after OK or the close button.
    void show(std::string_view msg, Callback<> endCall = {});
    // `endCall` hears the button that was tapped. `closeAskCall` hears whether it was OK once the dialog is gone,
    // however it closed.
    void showAsk(std::string_view msg, Callback<bool> endCall, Callback<bool> closeAskCall = {});

    void okClick();
    void noClick();
    void closeClick();

    void onDestroy() override { closeAskCall(isOk); }

private:
    void setup() override;
    void answer(bool yes, const Callback<>& afterwards);

    Ref<Text> FIELD(msgTxt);
    Ref<Button> FIELD(okBtn);
    Ref<Button> FIELD(noBtn);
    Ref<Button> FIELD(clsoeBtn);

    Callback<> endCall;
    Callback<bool> askCall;
    Callback<bool> closeAskCall;
    bool isOk = false;
};
