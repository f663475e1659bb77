#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/records/EmailInfo.h"
#include "platform/core/DateTime.h"
#include "support/PlayTest.h"

// A seasoned player at level 12 on the given day, whose automatic pops are cleared away, with the passes' mail and
// clock at hand. The rate prompt never comes.
class PassFixture : public PlayTest {
protected:
    // `constants` are set over the shipped ones, as a JSON object.
    explicit PassFixture(DateTime start, std::string_view constants = "{}");
    void SetUp() override;

    // The game clock follows the server's answer, so time is moved on every clock.
    void jumpTo(DateTime moment);

    static std::vector<std::shared_ptr<EmailInfo>> mails(EmailRewardActivityType kind);
    static int countOf(const std::vector<RewardData>& rewards, MyItemType kind);
    // What the shipped reward row pays of that kind.
    static int rewardOf(int rewardId, MyItemType kind);
};
