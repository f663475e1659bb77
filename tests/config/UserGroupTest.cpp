/*
 * Checks the way from a player's record to the tables in use: the record gives labels, filters
 * compare them with the group config, and the chosen group's tables are laid over the base ones. A
 * manager has to load the config and fetch its labels before it can match a group. Tests of labels
 * and matching build managers of their own, while the others use the shared instance, whose group
 * outlives a single call.
 */
#include <nlohmann/json.hpp>

#include "config/ConfigTest.h"
#include "config/labels/UserLabelConfigLoader.h"
#include "config/labels/UserLabelManager.h"
#include "config/rows/OfferRows.h"
#include "data/DB.h"
#include "data/player/Track.h"

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using Velmo::UserLabel::UserLabelConfigLoader;
using Velmo::UserLabel::UserLabelManager;

namespace {

class UserGroups : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // The first day gives the labels "isnew" and "playday_1", which most filters below are
        // aimed at.
        DB::Track().PlayDays = 1;
    }

    static UserLabelManager& manager() { return UserLabelManager::Instance(); }

    std::string reportedGroup() const {
        const auto batches = game.vendors.analytics.journal.values("userSet");
        // at() throws if the newest batch has no "Group", so the group has to be in the last
        // report and not just in an earlier one.
        return checked::last(batches).at("Group");
    }

    // On the first day "day1" holds although its case differs, and "new" holds because "SNE" is a
    // part of "isnew". "day" does not hold, since a Full filter wants the whole label and
    // "playday" is only the start of "playday_1".
    static void setGroups(const std::string& groups) {
        TestTables::replace("UserGroupConfig", R"({"Filters": [
            {"Name": "day1", "Full": true, "Values": ["PlayDay_1"]},
            {"Name": "day", "Full": true, "Values": ["playday"]},
            {"Name": "new", "Values": ["x", "SNE"]},
            {"Name": "paid", "Field": "paid", "Values": ["paid"]},
            {"Name": "newDay", "Field": "playDay", "Values": ["isnew"]},
            {"Name": "spring", "Field": "campaign", "Values": ["spring"]}],
            "Rules": [{"Name": "A"}, {"Name": "B"}], "Groups": [)" +
                                                   groups + "]}");
    }
};

TEST_F(UserGroups, LabelsPutThePlayerIntoBands) {
    // Each call takes a new manager, so the labels come from the record as it is now and none is
    // left from an earlier call.
    const auto labels = [] {
        UserLabelManager fresh;
        fresh.FetchLabels();
        return fresh.Labels();
    };
    EXPECT_THAT(labels(), IsSupersetOf({"isnew", "playday_1", "no_paid_1", "paidfirst_0", "useenergy_100", "usegem_20",
                                        "organic"}));
    // The $ inside the group refuses a bare "paid" along with "paidnum" and "paidmoney", yet lets
    // "paidfirst_0" pass, which a player who has not paid does have.
    EXPECT_THAT(labels(), Not(Contains(testing::ContainsRegex("^paid($|num|money)"))));

    DataCenter::Track& track = DB::Track();
    track.PlayDays = 2;
    track.BuyNum = 250;
    track.PayAll = 3.5f;
    track.PayFirst = 0.99f;
    track.UserEnergy = 201;
    track.UserGem = 82;
    // The numbers fall into bands: 250 purchases give 100, 3.5 paid gives 10, 201 energy gives 100
    // and 82 gems give 60. The first payment is not banded and appears as its amount.
    EXPECT_THAT(labels(),
                IsSupersetOf({"paid", "paidnum_100", "paidmoney_10", "paidfirst_0.99", "useenergy_100", "usegem_60"}));

    track.PlayDays = 99;
    track.PayAll = 1000.f;
    track.UserEnergy = 999'999;
    // Values far above the bands stay at 60, 500 and 1000.
    EXPECT_THAT(labels(), IsSupersetOf({"playday_60", "paidmoney_500", "useenergy_1000"}));
}

TEST_F(UserGroups, ThePercentageIsDrawnOncePerDevice) {
    manager().FetchLabels();
    const std::string drawn = manager().FieldLabels().at("percentage");
    // The pattern admits multiples of five only.
    EXPECT_THAT(drawn, testing::MatchesRegex("per-[0-9]*[05]"));

    // Another seed would lead to another draw, so an equal value after the restart has to come
    // from the save. Two seeds make a chance repeat less likely.
    for (const int seed : {2, 3}) {
        game.options.seed = seed;
        game.restart();
        manager().FetchLabels();
        EXPECT_EQ(manager().FieldLabels().at("percentage"), drawn);
    }
}

TEST_F(UserGroups, TheMatchWithTheMostFiltersWins) {
    // An excluded filter counts as well: in the second row each group has one filter that holds,
    // and the later group is expected. A filter that is not defined, like "nothing", never holds.
    // A rule missing from "Rules" leaves the player without a group, even where A would match.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Rule": "A", "FiltersRequired": ["day1", "new"]}, {"Rule": "B", "FiltersRequired": ["day1"]})", "A"},
        {R"({"Rule": "A", "FiltersRequired": ["new"]}, {"Rule": "B", "FiltersExcluded": ["day"]})", "B"},
        {R"({"Rule": "A"}, {"Rule": "B", "FiltersExcluded": ["new"]})", "A"},
        {R"({"Rule": "B", "FiltersRequired": ["day1", "nothing"]}, {"Rule": "A"})", "A"},
        // Without the field's own label, "paidfirst_0" will do; with it, no other label counts.
        {R"({"Rule": "A", "FiltersRequired": ["paid"]})", "A"},
        {R"({"Rule": "A", "FiltersRequired": ["newDay"]})", ""},
        {R"({"Rule": "A"}, {"Rule": "unlisted"})", ""},
    };
    for (const auto& [groups, expected] : cases) {
        setGroups(groups);
        // A group stays when nothing matches, so a manager kept from the row before could hide a
        // wrong answer in the rows that expect "".
        UserLabelManager fresh;
        UserLabelConfigLoader::LoadConfig(fresh);
        fresh.FetchLabels();
        fresh.RefreshMatchedGroup();
        EXPECT_EQ(fresh.GetUserGroup(), expected) << groups;
    }
}

TEST_F(UserGroups, ARepeatedNameEndsTheLoad) {
    TestTables::replace("UserGroupConfig", R"({"Rules": [{"Name": "A"}, {"Name": "A"}], "Groups": [{"Rule": "A"}]})");
    // The failure has to be announced before the load that causes it. Afterwards not even the
    // first "A" can be matched.
    expectFailure("UserGroupConfig");
    UserLabelConfigLoader::LoadConfig(manager());
    manager().RefreshMatchedGroup();
    EXPECT_EQ(manager().GetUserGroup(), "");
}

TEST_F(UserGroups, AVariantOverlaysTheConstantsAndReplacesOtherTables) {
    setGroups(R"({"Rule": "A", "FiltersRequired": ["day1"]}, {"Rule": "B", "FiltersRequired": ["day1", "spring"]})");
    TestTables::replace("cf_const", R"({"orderMaxCount": 4, "bagOpenLevel": 3})");
    // mailOpenLevel is missing from the base table, so the overlay may not add it: it stays 0 and
    // is logged.
    TestTables::replace("A/cf_const", R"({"orderMaxCount": 2, "mailOpenLevel": 9})");
    TestTables::replace("B/cf_const", R"({"bagOpenLevel": 8})");
    TestTables::replace("cf_gift", R"({"1": {}})");
    TestTables::replace("A/cf_gift", R"({"2": {}})");
    const auto state = [] {
        const cf_const& constants = cf_const::values();
        return std::tuple(constants.orderMaxCount, constants.bagOpenLevel, constants.mailOpenLevel,
                          DataCfg::cf_gifts().keys());
    };

    manager().classifyPlayer();
    loadTables();
    // 2 comes from A, 3 from the base table that A leaves alone, and the gifts are A's only,
    // without the base table's 1.
    EXPECT_EQ(state(), std::tuple(2, 3, 0, std::vector{2}));
    EXPECT_EQ(Log::count("no this key: mailOpenLevel"), 1);
    EXPECT_EQ(reportedGroup(), "A");

    DB::Track().Campaign = "spring_sale";
    manager().checkNeedRefreshConfig();
    // Reading the flag also clears it, so that the later check sees only what the second call
    // decides.
    EXPECT_TRUE(std::exchange(manager().isNeedRefreshConfig, false));
    cf_const::Init();
    // B now matches with two filters against A's one. It sets no orderMaxCount, so that returns to
    // the base 4 and does not keep A's 2. The gifts stay A's, as only cf_const was loaded again.
    EXPECT_EQ(state(), std::tuple(4, 8, 0, std::vector{2}));

    // With no match the group stays, until the next start.
    DB::Track().PlayDays = 2;
    manager().checkNeedRefreshConfig();
    EXPECT_FALSE(manager().isNeedRefreshConfig);

    game.restart();
    buildEmptyScene();
    manager().classifyPlayer();
    loadTables();
    // No group matches on day 2, so each value is back to its base table.
    EXPECT_EQ(state(), std::tuple(4, 3, 0, std::vector{1}));
    EXPECT_EQ(reportedGroup(), "default");
}

}  // namespace
