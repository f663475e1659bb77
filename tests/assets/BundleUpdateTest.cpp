/*
 * Updates a game packaged with version 1 from a local server, then checks what was asked for, what
 * was stored and which text the bundles give. Most tests publish first and then call startUp(),
 * which restarts the game and runs the loading step to its end. Others drive the BundleUpdater
 * themselves, where checking and fetching are separate steps. Where an update fails, version 1 and
 * its content must stay in use.
 */
#include "AssetFixture.h"
#include "assets/bundles/AssetBundleUpdateProcessor.h"
#include "assets/bundles/BundleUpdater.h"
#include "assets/bundles/LocalVersionFile.h"
#include "framework/loading/LoadingManager.h"
#include "platform/Host.h"
#include "platform/net/HttpClient.h"

namespace {

using namespace Velmo::AssetBundles;
using namespace testing;

class BundleUpdateTest : public AssetFixture {
protected:
    void SetUp() override {
        // Starts a game with the shipped bundles first; package() then replaces them and starts it
        // again.
        AssetFixture::SetUp();
        package(1, {{"json/a"}, {"json/b"}});
    }

    // Starts the game anew and runs the loading step to its end.
    void startUp() {
        restart();
        // Drops whatever the restart itself asked for, so that the counts in the tests cover the
        // loading step alone.
        game.server().traffic.forgetRequests();
        finished = false;
        LoadingManager::Instance().CreateLoadingProcess(AssetBundleUpdateProcessor::LoadVersionInfo(),
                                                        [this] { finished = true; });
        // Each poll notes the progress, the last one included. A failed ASSERT leaves just this
        // helper, and the test goes on.
        ASSERT_TRUE(game.waitUntil([this] {
            progress.push_back(LoadingManager::Instance().Progress());
            return finished;
        }));
    }

    std::vector<std::string> storedFiles() const { return filesIn(game.device.appVersion); }
    static std::string fileOf(const TestBundle& bundle) {
        return "publish/" + bundle.info().GetUpdatedBundleName() + ".bytes";
    }
    static std::string versionFileUrl() { return AssetBundleUpdateProcessor::GetUpdateServerRoot() + "publish/vc"; }

    // Named like a packaged bundle but with another text, hence another digest, which is what
    // marks it as changed.
    const TestBundle newB{"json/b", "new"};
    bool finished = false;
    std::vector<float> progress;
};

TEST_F(BundleUpdateTest, FetchesOnlyWhatChangedAndOnlyOnce) {
    publish(2, {{"json/a"}, newB});
    startUp();
    // The empty path matches any request. The three are the version number, the version file and
    // the one changed bundle; "json/a" has kept its digest.
    EXPECT_EQ(requestsFor(""), 3);
    EXPECT_EQ(textOf("json/b"), "new");
    EXPECT_THAT(storedFiles(), UnorderedElementsAre("publish/vc.bytes", fileOf(newB)));

    startUp();
    // One request is enough to learn that the stored version 2 is still the current one.
    EXPECT_EQ(requestsFor(""), 1);
    EXPECT_EQ(manager().VersionNumber(), 2);
    EXPECT_EQ(textOf("json/a"), "old");
    EXPECT_EQ(textOf("json/b"), "new");
}

TEST_F(BundleUpdateTest, AsksNothingWithoutANetwork) {
    publish(2, {newB});
    game.device.reachable = false;
    startUp();
    EXPECT_EQ(requestsFor(""), 0);
    EXPECT_EQ(textOf("json/b"), "old");
}

TEST_F(BundleUpdateTest, KeepsAnEncryptedBundleEncryptedAndIgnoresTheServersFolder) {
    const TestBundle secret{.name = "json/secret", .text = "S", .encrypted = true};
    publish(2, {secret});
    VersionConfig elsewhere = versionFile(2, {secret});
    elsewhere.BundleRelativePath = "elsewhere";
    // Replaces the version file just published with one that names another folder; the bundle must
    // still be stored below "publish".
    serveUpdateFile("publish/vc.bytes", toJsonText(elsewhere));
    startUp();

    EXPECT_EQ(Files::read(game.dataFolder() / game.device.appVersion / fileOf(secret)), secret.bytes());
    EXPECT_EQ(textOf("json/secret"), "S");
    // The new list leaves "json/a" out, yet the packaged bundle can still be loaded.
    EXPECT_EQ(textOf("json/a"), "old");
}

TEST_F(BundleUpdateTest, BadDownloadsLeaveTheOldContent) {
    // Changes one thing in an otherwise good version file, so that a refusal can come from that
    // change alone.
    const auto withB = [&](auto change) {
        VersionConfig config = versionFile(2, {newB});
        change(config);
        return toJsonText(config);
    };
    // Each pair replaces one served file: first a bundle short of a byte, then version files that
    // are no JSON, lack fields, point out of the folder by name, digest or path, or list a bundle
    // twice.
    const std::pair<std::string, std::string> spoilt[] = {
        {fileOf(newB), newB.bytes().substr(1)},
        {"publish/vc.bytes", "<html>"},
        {"publish/vc.bytes", R"({"VersionNum": 2})"},
        {"publish/vc.bytes", withB([](auto& config) { config.Bundles[0].Name = "../publish/json/b"; })},
        {"publish/vc.bytes", withB([](auto& config) { config.Bundles[0].Name = "/tmp/b"; })},
        {"publish/vc.bytes", withB([](auto& config) { config.Bundles[0].MD5 = "../../x"; })},
        {"publish/vc.bytes", withB([](auto& config) { config.BundleRelativePath = ".."; })},
        {"publish/vc.bytes", withB([](auto& config) { config.Bundles.push_back(config.Bundles[0]); })},
    };
    for (const auto& [file, bytes] : spoilt) {
        SCOPED_TRACE(bytes);
        // Also mends the file that the round before has spoilt.
        publish(2, {newB});
        serveUpdateFile(file, bytes);
        startUp();
        // Compares a count with a truth value: one request when the bundle itself is bad, none
        // when the version file is refused before it.
        EXPECT_EQ(requestsFor("_b.bytes"), file == fileOf(newB));
        EXPECT_EQ(manager().VersionNumber(), 1);
        EXPECT_EQ(textOf("json/b"), "old");
        EXPECT_THAT(storedFiles(), IsEmpty());
    }
}

TEST_F(BundleUpdateTest, ASilentServerDoesNotHoldUpTheStart) {
    publish(2, {newB});
    for (const char* silent : {"version.txt", "vc.bytes"}) {
        // The request is held without an answer, first for the number and then for the file, and
        // startUp() must still come to an end.
        game.server().traffic.script({.path = silent, .hold = true});
        startUp();
        EXPECT_EQ(manager().VersionNumber(), 1);
        game.server().traffic.heal();
    }
}

TEST_F(BundleUpdateTest, AVersionFileThatCannotBeSavedFailsTheUpdate) {
    publish(2, {newB});
    // Puts a folder with something in it where the version file belongs, so no file can be written
    // or moved there.
    Files::makeFolders(manager().versionFile().GetUpdatedVersionFilePath() / "in the way");
    startUp();
    EXPECT_EQ(manager().VersionNumber(), 1);
    EXPECT_EQ(textOf("json/b"), "old");
}

TEST_F(BundleUpdateTest, RunsSixAtATimeAndGoesOnWhereItFailed) {
    std::vector<TestBundle> bundles;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) bundles.push_back({name});
    package(1, bundles);
    for (TestBundle& bundle : bundles) bundle.text = "new";
    publish(2, bundles);

    BundleUpdater& updater = manager().updater();
    updater.CheckUpdate(versionFileUrl());
    game.wait(1);
    EXPECT_EQ(requestsFor("_"), 0) << "it waits for permission";
    // Fails one of the ten bundles, and just once, so that the next start can fetch it.
    game.server().traffic.script({.path = "_c.bytes", .reply = ServerReply{500}, .times = 1});
    updater.StartUpdating();
    game.frames(1);
    EXPECT_EQ(Host::http().requestsInFlight(), 6);
    game.wait(1);
    // Nine bundles have arrived, but the version counts as reached only when none is missing.
    EXPECT_EQ(manager().VersionNumber(), 1);

    startUp();
    // The nine were kept, so "c" is the only bundle asked for again.
    EXPECT_EQ(requestsFor("_"), 1);
    EXPECT_EQ(textOf("c"), "new");
}

TEST_F(BundleUpdateTest, TheBarShowsTheShareOfBytes) {
    std::vector<TestBundle> bundles;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) bundles.push_back({name});
    publish(2, bundles);
    startUp();
    // The eight archives hold the same text and so are equally large. Six are fetched at a time,
    // which puts the bar at 6 / 8 = 0.75 before the last two.
    EXPECT_THAT(progress, IsSupersetOf({0.0f, 0.75f, 1.0f}));
}

TEST_F(BundleUpdateTest, ARepairFetchesADamagedBundleAgain) {
    publish(2, {{"json/a"}, newB});
    startUp();
    // Damages the stored file behind the game's back: the version number is still current, so only
    // a look at the files themselves can tell.
    Files::write(manager().versionFile().GetUpdatedPath(newB.info()), "damaged");

    BundleUpdater& updater = manager().updater();
    // Gives leave as soon as the check reports something to fetch; without it the updater would
    // wait.
    updater.OnUpdateNeeded.add([&](uint32_t) { updater.StartUpdating(); });
    updater.CheckHotfixBundles(versionFileUrl());
    game.wait(1);
    EXPECT_EQ(updater.CountToUpdate(), 1);
    EXPECT_EQ(textOf("json/b"), "new");
    EXPECT_TRUE(updater.VerifyLocalBundles());
}

}  // namespace
