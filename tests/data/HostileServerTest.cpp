#include <chrono>

#include "SaveFixture.h"
#include "data/DBUtils.h"
#include "data/player/Account.h"
#include "data/player/User.h"

namespace {

using enum MyItemType;

// A server whose replies are damaged or forged, against the save of a logged-in guest.
class HostileServerTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        loginAsGuest();
    }

    // The start-up's read-back of the counts, run to its end. False if it failed.
    bool readBack() {
        std::optional<bool> outcome;
        DBUtils::SyncServerData(false, false, 0, [&](bool ok) { outcome = ok; });
        game.waitUntil([&] { return outcome.has_value(); });
        return outcome.value_or(false);
    }
};

TEST_F(HostileServerTest, AReplyOfAQuarterMillionKeysIsReadWithoutFreezingTheGame) {
    Json wide = Json::object();
    for (int i = 0; i < 200'000; ++i) wide[fmt::format("User.items.k{}", i)] = i;
    changeServerSave(wide);

    const auto start = std::chrono::steady_clock::now();
    readBack();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5) << "the read-back took " << seconds << " s";
    EXPECT_EQ(DB::User().getItem(Gold), 300);
}

TEST_F(HostileServerTest, ACountBelowZeroFromTheServerIsNotTaken) {
    DB::User().changeItem(Gems, 5);
    settle();
    for (const auto& [kind, forged] : {std::pair(Gems, -1000), std::pair(Gold, -1), std::pair(Gems, INT32_MIN)}) {
        const int owned = DB::User().getItem(kind);
        changeServerSave({{"User.items." + enumName(kind), forged}});
        Log::clear();
        EXPECT_TRUE(readBack());
        settle();
        EXPECT_EQ(DB::User().getItem(kind), owned) << enumName(kind) << " " << forged;
        EXPECT_EQ(device().getInt("User.items." + enumName(kind), 0), owned);
        EXPECT_EQ(serverSave()["User"]["items"][enumName(kind)], owned);
        EXPECT_EQ(Log::count(fmt::format("count of {} is {}", kind, forged)), 1);
    }
    // A lower count that is sound still wins for gems.
    changeServerSave({{"User.items.Gems", 3}});
    readBack();
    EXPECT_EQ(DB::User().getItem(Gems), 3);
}

}  // namespace
