#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/BasePop.h"

struct NoticeInfo;

// One announcement of the server, in the server's own words.
class NoticePanel : public BasePop {
public:
    void ShowNotice(const NoticeInfo& info);

private:
    void setup() override;

    Ref<Text> FIELD(_title);
    Ref<Text> FIELD(_msgText);
    Ref<Button> FIELD(_nextBtn);
};
