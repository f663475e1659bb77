/*
 * Drives image loading against a scripted server, from queued downloads through the cache on disk
 * to the sprites that images show. Results arrive while frames run, so a test queues its loads,
 * advances the game and then reads what was noted in heard or which sprite an image holds. Files
 * written with cache before a load act as copies left by an earlier session, and the request
 * counts tell a cached copy from a fetched one.
 */
#include "AssetFixture.h"
#include "assets/ResourceLoader.h"
#include "assets/download/CounterMgr.h"
#include "assets/download/FileIO.h"
#include "assets/download/FileMgr.h"
#include "assets/download/LoadManager.h"
#include "assets/download/LoadMgr.h"
#include "assets/textures/TextureLoadManager.h"
#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "enums/MyItemType.h"
#include "platform/Host.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Image.h"

namespace {

using testing::AllOf, testing::Each, testing::ElementsAre, testing::EndsWith, testing::SizeIs,
    testing::UnorderedElementsAre;

const std::string Bytes(20, 'x');

class ImageDownloadTest : public AssetFixture {
protected:
    // Notes the outcome in `heard`, as the name and the length or "failed".
    int load(const std::string& name, bool insertTop = false) {
        const auto note = [this](const std::string& loaded, bool success, std::string_view data) {
            heard.push_back(loaded + ":" + (success ? std::to_string(data.size()) : "failed"));
        };
        return LoadManager::ins().Load(name, note, {}, insertTop);
    }

    static void cache(const std::string& name, std::string_view bytes) {
        Files::write(FileIO::SavePath() / name, bytes);
    }
    static Ref<Image> newImage() { return Node::create("image")->add<Image>(); }
    // Zero means that no sprite is set. The served and cached pictures differ in width within a
    // test, so the width tells which one is shown.
    static int widthOf(const Ref<Image>& image) { return image->sprite() ? image->sprite()->texture->width() : 0; }

    std::vector<std::string> heard;
};

TEST_F(ImageDownloadTest, CallersOfOneFileShareItsDownloadAndThenItsCachedCopy) {
    serveImage("Far/a.png", Bytes);
    load("Far/a.png");
    // Three callers ask for the file and the second withdraws, so two of them hear of the 20 bytes
    // while the shared download goes on.
    LoadManager::ins().Cancel(load("Far/a.png"));
    load("Far/a.png");
    game.frames(5);
    EXPECT_THAT(heard, ElementsAre("Far/a.png:20", "Far/a.png:20"));

    restart();
    // The file on disk answers this load, so the request count stays at 1.
    load("Far/a.png");
    game.frames(5);
    EXPECT_THAT(heard, SizeIs(3));
    EXPECT_EQ(requestsFor("/images/"), 1);
    EXPECT_THAT(filesIn("MergeImages"), ElementsAre("Far/a.png"));
}

TEST_F(ImageDownloadTest, FourDownloadsRunAtOnceAndCachedFilesGoAhead) {
    game.server().traffic.script({.path = "/images/", .hold = true});
    // The server holds its answers, so 1 to 4 keep the four places busy. Among those waiting,
    // urgent goes before 5 and 6, while cached needs no place and is reported at once.
    for (const char* name : {"1", "2", "3", "4", "5", "6"}) load(name);
    load("urgent", true);
    cache("cached", Bytes);
    load("cached");
    game.frames(5);
    EXPECT_EQ(Host::http().requestsInFlight(), 4);
    EXPECT_THAT(heard, ElementsAre("cached:20"));

    game.server().traffic.heal();
    ASSERT_TRUE(game.waitUntil([&] { return heard.size() == 8; }));
    EXPECT_THAT(std::span(heard).last(3), ElementsAre("urgent:failed", "5:failed", "6:failed"));
}

TEST_F(ImageDownloadTest, TenSuccessesAreReportedInAFrame) {
    for (int number = 0; number < 25; ++number) {
        cache(std::to_string(number), Bytes);
        load(std::to_string(number));
    }
    for (const size_t total : {10, 20, 25}) {
        game.frames(1);
        EXPECT_EQ(heard.size(), total);
    }
}

TEST_F(ImageDownloadTest, ACancelledDownloadLeavesTheNextOneOfItsFileAlone) {
    serveImage("a", Bytes);
    // A stale partial file must neither block the new download nor remain beside the finished
    // file.
    cache("a.temp", "left by a crash");
    LoadManager::ins().Cancel(load("a"));
    load("a");
    game.frames(5);
    EXPECT_THAT(heard, ElementsAre("a:20"));
    EXPECT_THAT(filesIn("MergeImages"), ElementsAre("a"));
}

TEST_F(ImageDownloadTest, AStubIsFetchedAgainAndAFailureLeavesNoFile) {
    serveImage("stub", Bytes + Bytes);
    serveImage("empty", "");
    // Drops one of the 20 bytes: a file of 19 counts as a stub, whereas other tests load 20 bytes
    // from the cache. The reported length of 40 shows that the server's copy replaced it.
    cache("stub", Bytes.substr(1));
    for (const char* name : {"stub", "empty", "absent"}) load(name);
    game.frames(5);
    game.device.reachable = false;
    load("offline");
    game.frames(1);

    EXPECT_THAT(heard, UnorderedElementsAre("stub:40", "empty:failed", "absent:failed", "offline:failed"));
    EXPECT_THAT(filesIn("MergeImages"), ElementsAre("stub"));
}

TEST_F(ImageDownloadTest, NamesCannotLeaveTheirFolder) {
    const auto outside = game.dataFolder() / "precious";
    Files::write(outside, Bytes);
    // One name climbs out by a relative path and the other is absolute. WriteFile throws for them,
    // while the local read and the move return false.
    for (const std::string& name : {std::string("../precious"), outside.string()}) {
        load(name);
        FileIO::DeleteFile(name);
        EXPECT_FALSE(LoadMgr::LoadLocalData(name, ""));
        EXPECT_ANY_THROW(FileMgr::WriteFile(name, "spoilt"));
        EXPECT_FALSE(FileMgr::MoveFile(name, "stolen"));
    }
    game.frames(2);
    EXPECT_THAT(heard, AllOf(SizeIs(2), Each(EndsWith(":failed"))));
    EXPECT_EQ(requestsFor(""), 0);
    EXPECT_EQ(Files::read(outside), Bytes);
}

TEST_F(ImageDownloadTest, TexturesComeFromTheVersionFolderThePackageOrOneDecode) {
    const Ref<Image> shipped = newImage(), replaced = newImage(), first = newImage(), second = newImage();
    // This file is 3 wide, so the width of replaced shows that it wins over the packaged icon; bg0
    // has no such file and comes from the package.
    FileMgr::WriteFile("Battle/icon1.png", png(3));
    TextureLoader::ins().LoadBattleSprite("icon1", replaced, {replaced, &Image::setSprite});
    TextureLoader::ins().LoadBattleSprite("bg0", shipped, {shipped, &Image::setSprite});
    EXPECT_EQ(widthOf(replaced), 3);
    EXPECT_GT(widthOf(shipped), 3);

    serveImage("ActivityBg/tiny.png", png(8));
    TextureLoader::ins().LoadActivityBg(first, "tiny");
    game.frames(5);
    TextureLoader::ins().LoadActivityBg(second, "tiny");
    ASSERT_EQ(widthOf(second), 8);
    // The same texture object on both images proves that the second load reused the decoded
    // picture, not just the file.
    EXPECT_EQ(first->sprite()->texture, second->sprite()->texture);
    EXPECT_EQ(requestsFor(""), 1);
}

TEST_F(ImageDownloadTest, ABrokenFileFailsOnceAndIsFetchedAgain) {
    serveImage("ActivityBg/a.png", png(5));
    // At 100 bytes the file is long enough to pass as a cached copy, but it cannot be decoded. The
    // first attempt fails on it and the second fetches the picture that is 5 wide.
    cache("ActivityBg/a.png", std::string(100, 'j'));
    const Ref<Image> image = newImage();
    int failures = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        TextureLoader::ins().LoadCommonSprite("ActivityBg/a.png", image, {image, &Image::setSprite},
                                              [&] { ++failures; });
        game.frames(5);
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(widthOf(image), 5);
}

TEST_F(ImageDownloadTest, ASlowPictureDoesNotOverwriteALaterOne) {
    serveImage("ActivityBg/slow.png", png(5));
    cache("ActivityBg/quick.png", png(7));
    const Ref<Image> reloaded = newImage(), setAtOnce = newImage();
    TextureLoader::ins().LoadActivityBg(reloaded, "slow");
    TextureLoader::ins().LoadActivityBg(reloaded, "quick");
    // The slow picture arrives after each image has got a newer one, once by another load and once
    // by setting the icon directly; both ways must outdate the pending load.
    TextureLoader::ins().LoadActivityBg(setAtOnce, "slow");
    ResourceLoader::GetMyItemIcon(setAtOnce, MyItemType::Gold);
    game.frames(5);

    EXPECT_EQ(widthOf(reloaded), 7);
    EXPECT_EQ(setAtOnce->sprite(), ResourceLoader::GetMyItemIcon("Gold"));
}

TEST_F(ImageDownloadTest, ACardShowsAnOverlayUntilItsImageIsReused) {
    DataCfg::Init();
    const cfbt_productGoldBlack& card = checked::first(DataCfg::cfbt_productGoldBlacks()).second;
    const Ref<Image> image = newImage();
    TextureLoader::ins().SetProductIconById(card.id, image);
    const Ref<Node> overlay = image->node()->at("__ProductColor");
    EXPECT_FALSE(image->isEnabled());
    EXPECT_THAT(overlay->get<Image>("icon")->sprite()->name, EndsWith(fmt::format("/{}.png", card.whriteProductId)));
    EXPECT_EQ(overlay->get<Image>("bg")->sprite()->name, fmt::format("ProductQuality/{}.png", card.quality));

    TextureLoader::ins().SetProductIconById(1001, image);
    // The overlay stays below the image and is switched off, so the image itself has to be enabled
    // again to show the new icon.
    EXPECT_TRUE(image->isEnabled() && !overlay->isActive());
    EXPECT_EQ(image->sprite()->name, "ProductIcon/1000/1001.png");
}

TEST_F(ImageDownloadTest, ACounterCallsBackWhenItReturnsToZero) {
    int calls = 0;
    const std::string key = CounterMgr::Create([&] { ++calls; }, true);
    CounterMgr::Add(key);
    CounterMgr::Add();
    CounterMgr::Del();
    EXPECT_FALSE(CounterMgr::Finish(key));
    EXPECT_EQ(calls, 0);
    // Two Adds need two Dels. The second one runs the callback once and removes the key.
    CounterMgr::Del(key);
    EXPECT_FALSE(CounterMgr::Finish(key)) << "it is gone";
    EXPECT_EQ(calls, 1);
}

}  // namespace
