#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The home screen's way to the mail box, with the number of unread mails.
class EmailHomeBtn : public Component {
public:
    void onCreate() override;
    void onDestroy() override;

private:
    void Refresh();
    void RefreshRedPoint();
    void OnEmailClick();

    Ref<Button> FIELD(_emailBtn);
    Ref<Node> FIELD(_redPoint);
    Ref<Text> FIELD(_notReadNumLabel);
};
