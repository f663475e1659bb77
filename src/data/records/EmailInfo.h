#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "config/enums/EmailRewardActivityType.h"

// `Reward` is a mail made on the device; the others come from the server.
NAMED_ENUM(EmailType, ActivityNotice = 1, Compensation = 2, Reward = 3, Importance = 4);
NAMED_ENUM(EmailStatus, UnRead = 0, Read = 1);

// One mail. Two mails are the same only when they are the same object. Its operations are in services/.
struct EmailInfo {
    // A local mail has none.
    std::optional<std::string> FIELD(emailId);
    std::string FIELD(title);
    std::string FIELD(content);
    EmailStatus FIELD(status, EmailStatus::UnRead);
    int64_t FIELD(receiveTime);
    // A local stamp.
    int64_t FIELD(expireTime);
    EmailType FIELD(emailType);
    std::vector<RewardData> FIELD(rewardList);
    EmailRewardActivityType FIELD(localEmailSource, EmailRewardActivityType::Server);

    // The mail in which a feature hands over the rewards that were left when it ended. Null without its texts.
    static std::shared_ptr<EmailInfo> GetActivityRewardEmailInfo(EmailRewardActivityType type, int64_t receiveTime,
                                                                 std::vector<RewardData> rewards);
};
