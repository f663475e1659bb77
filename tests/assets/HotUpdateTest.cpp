/*
 * Publishes a bundle one version above the current one, launches the game again and checks the
 * loading bar's texts, the bundle requests and whether the store button appears. A test must
 * publish before it calls watchLoading, which quits and launches the game itself. That call also
 * forgets earlier requests, so the counts after it belong to a single launch.
 */
#include "AssetFixture.h"
#include "home/startup/LoginScene.h"
#include "lab/play/Player.h"

using namespace testing;

namespace {

class HotUpdateTest : public AssetFixture {
protected:
    // The shipped constants, but with the store open from the first level.
    static TestBundle newConstants() {
        const std::string shipped = manager().LoadAsset<TextAsset>("json/cf_const", "cf_const")->text;
        // The new key goes in front of the last closing brace, so it becomes the final member of
        // the outermost object.
        const std::string changed = std::string(shipped).insert(shipped.rfind('}'), R"(, "storeOpenLevel": 1)");
        return {.name = "json/cf_const", .moreFiles = {{"cf_const.json", changed}}};
    }

    // Starts the game, and gives each text that the loading bar showed.
    std::vector<std::string> watchLoading() {
        game.quit();
        game.server().traffic.startRecording();
        game.server().traffic.forgetRequests();
        game.launch();
        std::vector<std::string> labels;
        game.waitUntil([&] {
            if (player.sees("LayerLogin")) labels.push_back(player.textOf("LayerLogin/ProgressBar"));
            return hasEnteredGame();
        });
        // Only neighbouring repeats collapse, so a text that returns later stays in the list, as
        // 42.86% does at both ends of the expected run.
        labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
        game.wait(1);
        return labels;
    }

    Player player{game};
};

TEST_F(HotUpdateTest, ItFillsTheBarByItselfAndItsTableIsUsedAtOnce) {
    publish(manager().VersionNumber() + 1, {newConstants()});
    EXPECT_THAT(fmt::to_string(fmt::join(watchLoading(), " ")), HasSubstr("42.86% 0.00% 100.00% 42.86%"));
    EXPECT_EQ(requestsFor("/AssetBundle/"), 3u);
    EXPECT_TRUE(player.sees("storeBtn"));

    EXPECT_THAT(watchLoading(), Not(Contains("100.00%")));
    EXPECT_EQ(requestsFor("/AssetBundle/"), 1u);
    EXPECT_TRUE(player.sees("storeBtn"));
}

TEST_F(HotUpdateTest, ACorruptBundleLeavesTheGameOnItsOldTables) {
    const int shipped = manager().VersionNumber();
    publish(shipped + 1, {newConstants()});
    serveUpdateFile("publish/" + newConstants().info().GetUpdatedBundleName() + ".bytes", "junk");
    watchLoading();
    ASSERT_TRUE(hasEnteredGame());
    EXPECT_EQ(manager().VersionNumber(), shipped);
    EXPECT_FALSE(player.sees("storeBtn"));
}

}  // namespace
