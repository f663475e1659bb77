/*
 * Loads rooms, roles and pictures through AbLoadManager, each on behalf of a holder node or an
 * image, and checks when they arrive and when they are let go. Content stays loaded while a holder
 * lives; after that, cleanCache() releases it with a short delay. The tests therefore destroy
 * holders, sweep, and see whether their weak pointers have expired. The last test swaps the
 * catalogue that maps addresses to content and follows the new content from the server into the
 * local store.
 */
#include "AssetFixture.h"
#include "assets/ResourceLoader.h"
#include "assets/catalogue/AbCatalogUpdate.h"
#include "assets/catalogue/AbLoadManager.h"
#include "assets/catalogue/AddressCatalogue.h"
#include "enums/MyItemType.h"
#include "platform/scene/Template.h"
#include "platform/storage/Digest.h"
#include "platform/ui/Image.h"

namespace {

using testing::Contains, testing::IsEmpty, testing::SizeIs;

class CatalogueTest : public AssetFixture {
protected:
    // Notes what arrives in `rooms`, without keeping it in memory.
    void loadRoom(int id, const Ref<Node>& holder) {
        // The callbacks keep `this`, and each delivered template is turned into a weak pointer, so
        // an expired entry shows that the manager has let go.
        AbLoadManager::ins().LoadRoomPrefab(
            id, holder, [this](const TemplatePtr& room) { rooms.push_back(room); },
            [this](float share) { progress.push_back(share); });
    }

    void sweep() {
        AbLoadManager::ins().cleanCache();
        // Longer than the delay before a release: the first test finds a room still there after
        // 0.1 seconds and gone after 0.2.
        game.wait(0.2);
    }

    void updateCatalogue() {
        const Ref<Node> updater = Node::create("updater");
        updater->add<AbCatalogUpdate>();
        // The updater's node goes away when the update has ended, whatever its outcome, and the
        // reference then turns false.
        ASSERT_TRUE(game.waitUntil([&] { return !updater; }));
    }

    std::vector<std::weak_ptr<const Template>> rooms;
    std::vector<float> progress;
};

TEST_F(CatalogueTest, ARoomStaysLoadedUntilItsLastHolderIsGone) {
    const Ref<Node> first = Node::create("first"), second = Node::create("second");
    loadRoom(1, first);
    game.frames(5);
    EXPECT_THAT(rooms, IsEmpty());
    game.frames(5);
    ASSERT_THAT(rooms, SizeIs(1));
    EXPECT_THAT(progress, Contains(1.0f));
    // The room is loaded by now, so the callback runs within the call and no frame is needed
    // before the next check.
    loadRoom(1, second);
    ASSERT_THAT(rooms, SizeIs(2));

    first->destroy();
    sweep();
    EXPECT_FALSE(rooms[0].expired());
    second->destroy();
    AbLoadManager::ins().cleanCache();
    game.wait(0.1);
    EXPECT_FALSE(rooms[0].expired());
    game.wait(0.1);
    EXPECT_TRUE(rooms[0].expired());
}

TEST_F(CatalogueTest, TwoLoadsAtOnceShareTheTemplateAndAreBothReleased) {
    const Ref<Node> holder = Node::create("holder");
    // Both are asked for before either can arrive. Each gets its own delivery of one template, and
    // the end of their common holder must give back both.
    loadRoom(1, holder);
    loadRoom(1, holder);
    game.wait(0.3);
    ASSERT_THAT(rooms, SizeIs(2));
    EXPECT_TRUE(rooms[0].lock() && rooms[0].lock() == rooms[1].lock());

    holder->destroy();
    sweep();
    EXPECT_TRUE(rooms[0].expired());
}

TEST_F(CatalogueTest, AHolderThatGoesDuringTheWaitGetsNothing) {
    const Ref<Node> holder = Node::create("holder");
    // Tells a callback that never ran, which leaves this empty, from one that ran with a null
    // template, which is what the test expects.
    std::optional<TemplatePtr> delivered;
    AbLoadManager::ins().LoadRoomPrefab(1, holder, [&](TemplatePtr room) { delivered = room; });
    // Still within the wait: the first test shows that nothing has arrived after five frames.
    game.frames(4);
    holder->destroy();
    game.wait(0.3);
    EXPECT_EQ(delivered, std::optional(TemplatePtr()));
}

TEST_F(CatalogueTest, AnUnknownAddressCallsOnlyTheFailureAndNeverAtOnce) {
    // Both callbacks append here, so "failed" alone proves that the other one never ran.
    std::string heard;
    AbLoadManager::ins().LoadRolePrefab(
        -1, Node::create("holder"), [&](TemplatePtr) { heard += "loaded"; }, [&] { heard += "failed"; });
    EXPECT_EQ(heard, "");
    game.wait(0.3);
    EXPECT_EQ(heard, "failed");
}

// A room's picture loaded ahead is handed over as it is asked for, not some frames later, for as long as the holder
// that asked ahead lives; once it and the image are gone, it is loaded anew.
TEST_F(CatalogueTest, ARoomPictureLoadedAheadIsAtHandAtOnce) {
    const Ref<Node> holder = Node::create("home");
    AbLoadManager::ins().LoadRoomSpriteAhead(2, holder);
    AbLoadManager::ins().LoadRoomSpriteAhead(2, holder);
    game.frames(10);
    // What comes later lands where nobody looks.
    const auto atOnce = [](int room, const Ref<Image>& image) {
        // Shared with the callback, which may run after this lambda has returned. The copy
        // returned is what had arrived by then, so an empty text means not at once.
        const auto given = std::make_shared<std::string>();
        AbLoadManager::ins().LoadRoomSprite(room, image, [given](const SpritePtr& sprite) { *given = sprite->name; });
        return *given;
    };
    const Ref<Image> image = Node::create("row")->add<Image>();
    EXPECT_EQ(atOnce(2, image), "room2");
    EXPECT_EQ(atOnce(3, image), "") << "one not loaded ahead comes later";

    holder->destroy();
    image->node()->destroy();
    sweep();
    EXPECT_EQ(atOnce(2, Node::create("another row")->add<Image>()), "");
}

TEST_F(CatalogueTest, ItemIconsOfRoomsAndDecorations) {
    const Ref<Image> image = Node::create("icon")->add<Image>();
    const auto shownFor = [&](MyItemType kind, int parameter) {
        ResourceLoader::GetMyItemIcon(image, kind, parameter);
        game.frames(3);
        return image->sprite()->name;
    };
    // Rooms 0 and 777 have no picture of their own here and fall back to that of room 1001.
    EXPECT_EQ(shownFor(MyItemType::Room, 0), "room1001");
    EXPECT_EQ(shownFor(MyItemType::Room, 2), "room2");
    EXPECT_EQ(shownFor(MyItemType::Room, 777), "room1001");
    // The last two pairs of digits name the picture: 10203 ends in 02 and 03, which gives
    // "decorate_2_3".
    EXPECT_EQ(shownFor(MyItemType::DecorateReward, 10203), "decorate_2_3");

    // Asked for with no frame to arrive in, so a late decoration must not replace the gems
    // requested right after it.
    ResourceLoader::GetMyItemIcon(image, MyItemType::DecorateReward, 10301);
    EXPECT_EQ(shownFor(MyItemType::Gems, 5), "gems");
    EXPECT_EQ(shownFor(static_cast<MyItemType>(987), 0), "gems");
}

TEST_F(CatalogueTest, AnUpdatedCatalogueBringsNewContentWhichIsThenKept) {
    const std::string room = R"(<Screen name="NewRoom"/>)", digest = Digest::md5(room);
    // Maps the room's address to the digest of its content, which is also the file name on the
    // server. The doubled braces are how the format string writes single ones.
    const std::string catalogue =
        fmt::format(R"({{"{}/Ancients/Ancient9.prefab": "{}"}})", AbLoadManager::ABPathBase, digest);
    // The server has no catalogue yet, so the packaged one must stay in use and nothing may be
    // cached.
    updateCatalogue();
    EXPECT_EQ(Files::read(AbCatalogUpdate::getCatalogOldPath()), Files::read(AddressCatalogue::packagedCatalogue()));
    EXPECT_FALSE(Files::exists(AddressCatalogue::cachedCatalogue()));

    serveUpdateFile("catalogue/catalog.hash", Digest::md5(catalogue));
    serveUpdateFile("catalogue/catalog.json", catalogue);
    // The bytes do not match the digest they are served under, so the room must not be delivered.
    serveUpdateFile("catalogue/" + digest, "tampered with");
    updateCatalogue();
    loadRoom(9, Node::create("holder"));
    game.wait(0.3);
    EXPECT_THAT(rooms, IsEmpty());

    serveUpdateFile("catalogue/" + digest, room);
    // The order matters: the first round fetches the room, and the second, without a network, can
    // get it only from what the first one stored.
    for (const bool online : {true, false}) {
        // Empties the memory of the game, so the room has to come from the server or the disk.
        restart();
        game.device.reachable = online;
        rooms.clear();
        loadRoom(9, Node::create("holder"));
        game.wait(0.3);
        ASSERT_THAT(rooms, SizeIs(1));
        EXPECT_EQ(rooms[0].lock()->name(), "NewRoom");
    }
}

}  // namespace
