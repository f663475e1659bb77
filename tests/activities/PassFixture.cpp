/*
 * Starts a player on a chosen day, moves the clock, and picks out mails and item counts for the
 * pass tests to compare.
 */
#include "activities/PassFixture.h"

#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "framework/time/GTimeServer.h"
#include "services/mail/EmailManager.h"
#include "support/TestTables.h"

PassFixture::PassFixture(DateTime start, std::string_view constants) {
    // The clock and constants are set before SetUp starts the player, so the start already sees
    // them.
    game.clock.setUtcSeconds(start.stamp());
    TestTables::setConstants(R"({"firstRateOpenLevel": 99})");
    TestTables::setConstants(std::string(constants));
}

void PassFixture::SetUp() {
    player.startSeasoned(12);
    dismissPops();
}

void PassFixture::jumpTo(DateTime moment) {
    // The clock moves by a difference, so the target is turned into seconds from now: Saturday
    // noon to Monday 00:00:05 is 129605.
    game.moveClock(static_cast<double>(moment.stamp() - GTimeServer::GetLocalTimeStamp()));
}

std::vector<std::shared_ptr<EmailInfo>> PassFixture::mails(EmailRewardActivityType kind) {
    std::vector<std::shared_ptr<EmailInfo>> found;
    for (const auto& mail : EmailSystem::EmailManager::Instance().GetTotalEmailList()) {
        if (mail->localEmailSource == kind) found.push_back(mail);
    }
    return found;
}

int PassFixture::countOf(const std::vector<RewardData>& rewards, MyItemType kind) {
    int count = 0;
    for (const RewardData& reward : rewards) {
        if (reward.type == RewardType::MyItem && reward.itemType == kind) count += reward.count;
    }
    return count;
}

int PassFixture::rewardOf(int rewardId, MyItemType kind) {
    return countOf(DataCfg::cfbt_rewards().at(rewardId).getRewardDatas(false, false, true), kind);
}
