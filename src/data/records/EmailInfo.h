#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "enums/EmailRewardActivityType.h"

// `Reward` is a mail made on the device; the others come from the server.
NAMED_ENUM(EmailType, ActivityNotice = 1, Compensation = 2, Reward = 3, Importance = 4);
NAMED_ENUM(EmailStatus, UnRead = 0, Read = 1);

namespace EmailSystem {
struct EmailServerInfo;
}

// A stretch of a mail's text: plain words or a link.
struct MailLabelInfo {
    int Order = 0;
    std::string LabelKey;
    std::string LabelValue;
};

// One mail, compared by identity. Its operations are in services/.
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
    // A local mail whose rewards have been booked as owed, and are not yet paid; 0 for none.
    int FIELD(owedTicket);

    static constexpr const char* ContentKey = "content";
    static constexpr const char* URLKey = "url";
    static constexpr std::string_view LinkOpening = "<url>";
    static constexpr std::string_view LinkClosing = "</url>";

    bool IsHasReward() const { return !rewardList.empty(); }
    bool IsCanClaim() const { return IsHasReward() && owedTicket == 0; }

    static std::shared_ptr<EmailInfo> FromServer(const EmailSystem::EmailServerInfo& info);
    static EmailType GetServerEmailType(std::string_view templateCode);

    // The words of a feature's mail in the current language. False when stand-ins had to be used.
    static bool GetEmailContent(EmailRewardActivityType type, std::string& title, std::string& content);
    // Fills in placeholders such as "{UserName}" with the values of this moment. Unknown ones stay.
    static std::string FormatEmailText(std::string_view text);
    static std::vector<std::string> ParseEmailContent(std::string_view text);
    static std::string EmailKeyMapToGameProperty(std::string key);
    // Cuts a text at its links.
    static std::vector<MailLabelInfo> ParseMailContentLabel(std::string_view text);

    // The mail in which a feature hands over the rewards that were left when it ended.
    static std::shared_ptr<EmailInfo> GetActivityRewardEmailInfo(EmailRewardActivityType type, int64_t receiveTime,
                                                                 std::vector<RewardData> rewards);
};
