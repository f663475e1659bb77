#pragma once

#include <string>
#include <vector>

#include "config/RewardData.h"
#include "services/http/ServerDataHelper.h"
#include "services/http/SoundEntries.h"

// The mail service's records.
namespace EmailSystem {

struct EmailServerRewardInfo {
    // An item kind or a product.
    int FIELD(id);
    // 1 is an item and 2 a product, unlike the game's own `RewardType`.
    int FIELD(rewardType);
    int FIELD(count);
};

struct EmailServerRewardData {
    SoundEntries<EmailServerRewardInfo> FIELD(list);

    std::vector<RewardData> GetEmailRewardDataList() const;
};

struct EmailServerInfo {
    std::string FIELD(emailId);
    std::string FIELD(title);
    std::string FIELD(content);
    // An `EmailServerRewardData` as JSON text, or empty.
    std::string FIELD(addition);
    // UTC stamps.
    int64_t FIELD(createAt);
    int64_t FIELD(expireAt);
    int FIELD(status);
    std::string FIELD(templateCode);
    std::string FIELD(vars);
};

struct EmailServerData {
    SoundEntries<EmailServerInfo> FIELD(list);
    int FIELD(total);
};

using EmailServerDataRoot = ServerDataRoot<EmailServerData>;

}  // namespace EmailSystem
