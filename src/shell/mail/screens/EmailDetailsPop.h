#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/BasePop.h"

struct EmailInfo;

// One mail in full, with its links and attachments.
class EmailDetailsPop : public BasePop {
public:
    void PopEmailDetailsPanel(std::shared_ptr<EmailInfo> info);

    // The first web address in the text; empty when there is none.
    static std::string findAddress(std::string_view text);

private:
    void setup() override;
    void RefreshView();
    void AddUrlClickEvent(const Ref<Node>& text, const std::string& url);
    void CheckEmailRewardList() const;
    void OnClaimClick();

    Ref<Button> FIELD(_closeBtn);
    Ref<Button> FIELD(_claimBtn);
    // The pattern of one stretch of the text; a link is in its state "link".
    Ref<Text> FIELD(_emailContentLabel);
    Ref<Node> FIELD(_contentView);
    Ref<Text> FIELD(_receiveTimeLabel);
    Ref<Node> FIELD(_rewardNode);
    Ref<Node> FIELD(_rewardContent);
    Ref<Node> FIELD(_productCell);
    Ref<Text> FIELD(_dearUserLabel);
    Ref<Text> FIELD(_addresserLabel);

    std::shared_ptr<EmailInfo> _info;
};
