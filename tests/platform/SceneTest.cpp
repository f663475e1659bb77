/*
 * Checks how scenes are built from XML templates and how they then live: component callbacks,
 * cloning, layout, drawing order, tweens and clips, and the decoding of pictures. Most tests parse
 * a small template into nodes, let game time pass with `game.frames` or `game.wait`, and then read
 * the nodes. `Probe` writes its callbacks into the shared list `calls`, which the fixture empties
 * before each test. The picture tests compare decoded pixels with those that were saved or with
 * what SDL_image reads.
 */
#include <SDL_image.h>

#include <cstring>
#include <ranges>

#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalk.h"
#include "platform/scene/Template.h"
#include "platform/storage/Files.h"
#include "platform/ui/Box.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "support/BareTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Shared by all probes, so that the order of callbacks across different nodes can be seen in one
// list.
std::vector<std::string> calls;

class Probe : public Component {
public:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void onDisable() override { note("disable"); }
    // Lets go of the borrowed node while its own node is being destroyed, which is how a child can
    // leave a parent that is already going.
    void onDestroy() override {
        note("destroy");
        if (borrowed) borrowed->setParent(nullptr);
    }
    void poke() { note("poke"); }

    // Filled from the `Item` elements of a template that name `spots`; `place` is given there as a
    // path such as "#two".
    struct Spot {
        int FIELD(kind);
        Ref<Node> FIELD(place);
    };

    OptionalRef<Button> FIELD(button);
    OptionalRef<Node> FIELD(borrowed);
    std::vector<Ref<Node>> FIELD(parts);
    std::vector<Spot> FIELD(spots);
    // Makes `poke` reachable by name from a template, as in `click="poke"`.
    Callback<> HANDLER(poke);

private:
    // Entries start with the first letter of the node's name at the time of the call, as in "p
    // create", so probes in one test need names with different first letters.
    void note(const std::string& what) { calls.push_back(self().name().substr(0, 1) + " " + what); }
};
COMPONENT(Probe);

class SceneTest : public BareTest {
protected:
    SceneTest() { calls.clear(); }
    static Ref<Node> make(std::string_view xml) { return Template::parse(xml)->instantiate(); }
};

TEST_F(SceneTest, APopThatIsQueuedStartsOnlyWhenShownAndEndsWithTheFrame) {
    // The hidden child is a probe as well, so the exact lists below also show that it gets no
    // callback at all.
    const Ref<Node> pop = make(R"(<Screen name="p" class="Probe"><Probe name="h" hidden="true"/></Screen>)");
    pop->setActive(false);
    game.frames(2);
    // The screen was turned off before a frame ran, so `start` hasn't been called. The exchange
    // empties the list, and the second check then sees just what came after.
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("p create", "p enable", "p disable"));

    pop->setActive(true);
    game.frames(2);
    pop->destroy();
    // `destroy` waits for the end of the frame, so the handle still holds here and turns empty
    // after the next frame.
    EXPECT_TRUE(pop);
    game.frames();
    EXPECT_FALSE(pop);
    EXPECT_THAT(calls, ElementsAre("p enable", "p start", "p disable", "p destroy"));
}

TEST_F(SceneTest, AChildHandedBackDuringDestructionLivesOn) {
    const Ref<Node> bag = make(R"(<Screen name="b" class="Probe"><Probe name="i" bind="borrowed"/></Screen>)");
    const Ref<Node> item = bag->at("i");
    bag->get<Probe>()->borrowed = item;
    // The item is a probe too; with nothing borrowed, it has no node of its own to hand back.
    item->get<Probe>()->borrowed = nullptr;
    // The bag's `onDestroy` takes the item out of the tree in the middle of this call, so the
    // destruction must not go on to a child that has just left.
    bag->destroyNow();
    game.frames();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isActiveInHierarchy());
    EXPECT_THAT(calls, testing::Not(testing::Contains("i destroy")));
}

TEST_F(SceneTest, ACloneHasItsHandlesAndHandlersInsideItself) {
    // Handles are filled in three ways here: a path in an item, several nodes bound to one list,
    // and one node bound to a single field. The clone has to redirect each of them.
    const Ref<Node> first = make(R"(<Screen name="a" class="Probe">
        <Item of="spots" kind="4" place="#two"/>
        <Node name="one" bind="parts"/><Node name="two" bind="parts"/>
        <Button name="ok" bind="button" click="poke"/>
      </Screen>)");
    const Ref<Node> copy = first->clone(nullptr);
    copy->setName("c");
    // With the original gone, a handle or handler that still pointed into it could not pass the
    // checks below.
    first->destroyNow();

    const Ref<Probe> probe = copy->get<Probe>();
    EXPECT_THAT(probe->parts, ElementsAre(copy->at("one"), copy->at("two")));
    EXPECT_EQ(probe->spots.at(0).place, copy->at("two"));
    probe->button->raiseClick();
    // The probe notes its node's name, and only the copy was renamed to "c", so this shows which
    // of the two the click reached.
    EXPECT_EQ(calls.back(), "c poke");
}

TEST_F(SceneTest, AFaultyTemplateNamesFileAndLine) {
    // Each pair holds a faulty element and a piece of the message that it must give.
    const std::pair<const char*, const char*> faults[] = {
        {"<Nothing/>", "neither a piece"},
        {"<Text colour='#ffffff'/>", "unknown attribute"},
        {"<Image picture='Skin/no'/>", "no picture"},
        {"<Node bind='nobody'/>", "handle field"},
        {"<Node width.tall='big'/>", "expected a number"},
        {"<Button click='nobody'/>", "HANDLER"},
    };
    for (const auto& [element, problem] : faults) {
        // The line break puts the element on the second line, which is why the message must name
        // "x.xml:2".
        const std::string xml = fmt::format("<Screen source='x.xml'>\n{}</Screen>", element);
        EXPECT_THAT([&] { Template::parse(xml); },
                    ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr("x.xml:2"), HasSubstr(problem))));
    }
}

// The kit is read on a picture thread as the game starts; what is wrong with it shows where it would have been read.
TEST_F(SceneTest, AFaultInTheKitReadAsTheGameStartsShowsAtTheFirstTemplate) {
    Files::TemporaryFolder packed;
    Files::write(
        packed.path() / "resources/Kit/colors.xml",
        "<Kit source='colors.xml'>\n<Color name='red' value='#f00'/>\n<Color name='red' value='#e00'/>\n</Kit>");
    // The folder has to be set before the game starts, since the kit is read during the start.
    game.options.packedFolder = packed.path();
    game.startBare();
    // The second parse must report the fault again; an error thrown just once would let later
    // templates go on with a broken kit.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_THAT([] { Template::parse("<Screen name='a'/>"); },
                    ThrowsMessage<std::runtime_error>(
                        testing::AllOf(HasSubstr("colors.xml:3"), HasSubstr("\"red\" is declared twice"))));
    }
}

TEST_F(SceneTest, ARowClosesUpAndFollowsStatesAtOnce) {
    const Ref<Node> row = make(R"(<Screen as="Row" gap="10" padding="5" anchor="left">
        <Node name="a" size="100 40" width.wide="200"/><Node name="b" size="50 80"/><Node name="c" size="30 20"/>
      </Screen>)");
    // The width is 5 + 100 + 10 + 50 + 10 + 30 + 5 = 210, and the height is the tallest child's 80
    // plus 5 on either side.
    EXPECT_EQ(row->size(), Vec2(210, 90));
    row->at("b")->setActive(false);
    row->setState("wide");
    // Without "b", one gap goes as well: 5 + 200 + 10 + 30 + 5 = 250, and the height falls to 40 +
    // 10. No frame runs in between, so the layout must be up to date as soon as it is asked.
    EXPECT_EQ(row->size(), Vec2(250, 50));
    // The row starts at the canvas's left edge, -360, and "c" comes after the padding, the wide
    // "a" and one gap: 5 + 200 + 10 = 215.
    EXPECT_FLOAT_EQ(row->at("c")->canvasRect().min.x, -360 + 215);
    row->setState("wide", false);
    EXPECT_EQ(row->width(), 150);
}

// A template's part is told ahead the length that it takes once shown where what lies above it tells it: across a
// column within its padding, less its margins, or filling a plain parent; not where it shares its row's length with
// others or fits what it holds.
TEST_F(SceneTest, ATemplatesPartsAreToldAheadTheLengthsTheyAreLaidOutAt) {
    const TemplatePtr screen = Template::parse(R"(<Screen name="Panel">
        <Column name="panel" width="600" height="fit" padding="20 10 30 10" gap="8">
          <Node name="top" width="fill" height="140"><Node name="header" size="fill" margin="4 2 6 0"/></Node>
          <Row name="row" width="fill" height="60">
            <Node name="shared" width="fill" height="fill"/><Node name="beside" size="50"/>
          </Row>
          <Row name="fits" width="fit" height="20"><Node size="30 20"/></Row>
        </Column>
      </Screen>)");
    // An empty length means that it can't be told before the template is laid out.
    struct Case {
        const char* part;
        std::optional<float> width, height;
    };
    const Ref<Node> shown = screen->instantiate();
    // The column leaves 600 - 20 - 30 = 550 for "top". The header fills that less its margins: 550
    // - 4 - 6 = 540 wide and 140 - 2 = 138 high.
    for (const Case& part : {Case{"top", 550, 140}, Case{"header", 540, 138}, Case{"shared", std::nullopt, 60},
                             Case{"fits", std::nullopt, 20}}) {
        SCOPED_TRACE(part.part);
        // The question goes to the template's prototype, not to the screen on show. Axis 0 is the
        // width and 1 the height.
        const Node& ahead = *screen->prototype().findBelow(part.part);
        EXPECT_EQ(Layout::lengthAhead(ahead, 0), part.width);
        EXPECT_EQ(Layout::lengthAhead(ahead, 1), part.height);
        const Vec2 laidOut = shown->findBelow(part.part)->size();
        // Where nothing was told, the size is compared with itself and passes, so only the told
        // lengths are tested against the real layout.
        EXPECT_FLOAT_EQ(laidOut.x, part.width.value_or(laidOut.x));
        EXPECT_FLOAT_EQ(laidOut.y, part.height.value_or(laidOut.y));
    }
}

// A template's parts found by paths of names, each the nearest below the one before it: all or none.
TEST_F(SceneTest, PartsFoundBelowByTheirPathsComeAllOrNone) {
    const TemplatePtr screen = Template::parse(R"(<Screen>
        <Node name="price"><Node name="row"><Node name="icon"/></Node></Node><Node name="icon"/><Node name="tokens"/>
        </Screen>)");
    const Node& drawn = screen->prototype();
    // A path may skip levels: "price/icon" finds the icon although "row" stands between them.
    // Plain "icon" must give the direct child, even though the one inside the price comes earlier
    // in the text. The results keep the order of the paths.
    const auto parts = drawn.findAllBelow({"tokens", "price/icon", "icon"});
    ASSERT_TRUE(parts);
    EXPECT_EQ((*parts)[0]->name(), "tokens");
    EXPECT_EQ((*parts)[1]->parent()->name(), "row") << "the icon below the price";
    EXPECT_TRUE((*parts)[2]->parent() == &drawn) << "the nearest icon";
    EXPECT_FALSE(drawn.findAllBelow({"tokens", "tokens/icon"})) << "no icon below the tokens";
    // "price" exists, but the one missing name makes the whole result empty.
    EXPECT_FALSE(drawn.findAllBelow({"price", "prize"}));
}

TEST_F(SceneTest, ANodeKeepsItsPlaceOnScreenUnderANewParent) {
    const Ref<Node> root = make(R"(<Screen>
        <Node name="from" at="100 50" scale="2" size="10"><Node name="item" anchor="top-left" at="5 5" size="20"/></Node>
        <Node name="to" anchor="bottom" scale="0.5" size="300"/>
      </Screen>)");
    // The item covers 20 * 2 = 40 canvas units under its first parent. Under the new one, at scale
    // 0.5, it must span 80 of the parent's units to look the same, and its different anchor must
    // be made up for too.
    const Ref<Node> item = root->at("from/item");
    const Rect before = item->canvasRect();
    item->setParent(root->at("to"));
    EXPECT_EQ(item->canvasRect(), before);
}

TEST_F(SceneTest, TheWalkDrawsTheLayersByTheirOrderAndTheNodesOfEachAsWalked) {
    // A layer inside another breaks its nodes apart; a later layer of the same order comes after it.
    const Ref<Node> stage = Node::create("stage");
    // A node given an order begins a layer of its own; one without stays in the layer of its
    // parent.
    const auto made = [](const std::string& name, const Ref<Node>& parent, std::optional<int> order = std::nullopt) {
        const Ref<Node> node = Node::create(name, parent);
        node->add<Box>();
        if (order) node->setSortingOrder(*order);
        return node;
    };
    made("a", stage);
    const Ref<Node> b = made("b", stage, 5);
    made("b1", b);
    // "b2" goes behind everything with its order of -1, although it lies inside "b" with 5, and it
    // takes its child "c" along.
    made("c", made("b2", b, -1));
    made("b3", b);
    made("d", stage);
    made("e1", made("e", stage, 5));
    // Order 0 is that of the stage's own nodes, but being set it still makes a layer: "f" and "f1"
    // come after "g", which follows them in the tree.
    made("f1", made("f", stage, 0));
    made("g", stage);
    SceneWalk walk;
    std::vector<std::string> drawn;
    for (const PlacedNode& placed : walk.visible()) {
        // The scene may hold other nodes, so only those below the stage are kept; the slash leaves
        // out the stage itself.
        if (placed.node->path().starts_with(stage->path() + "/")) drawn.push_back(placed.node->name());
    }
    EXPECT_THAT(drawn, ElementsAre("b2", "c", "a", "d", "g", "f", "f1", "b", "b1", "b3", "e", "e1"));
}

TEST_F(SceneTest, TweensReadTheirStartLateAndMayKillThemselves) {
    const Ref<Node> node = Node::create("n");
    std::vector<int> counted;
    tween::integer(node, 3, 0, 0.3, [&](int value) { counted.push_back(value); }).ease(Ease::Linear);
    tween::moveLocalX(node, 200, 1).delay(0.5f).ease(Ease::Linear);
    const Tween endless = tween::scale(node, 2, 0.1f).loops(-1, LoopType::Yoyo);
    // The tween runs without end and is killed from inside its own update, so the code that calls
    // the update must cope with the tween ending there.
    endless.onUpdate([endless] { endless.kill(); });
    game.wait(0.4);
    // The move is still in its delay at 0.4 s, so it must start from this 100 and not from the 0
    // at its creation. At 1 s it is half a second into its second, halfway from 100 to 200, which
    // gives the 150 below.
    node->setLocalX(100);
    game.wait(0.6);

    // The callback may report the same number in several frames, so neighbours that are equal are
    // merged before the check.
    counted.erase(std::unique(counted.begin(), counted.end()), counted.end());
    EXPECT_THAT(counted, ElementsAre(3, 2, 1, 0));
    EXPECT_NEAR(node->localPosition().x, 150, 2);
    EXPECT_FALSE(endless.isActive());
}

TEST_F(SceneTest, ASequenceRunsInOrderInEachLoopAndDiesWithItsTarget) {
    const Ref<Node> node = Node::create("n");
    std::vector<float> seen;
    const auto look = [&] { seen.push_back(node->localPosition().x); };
    const auto walk = [&] {
        return tween::sequence(node)
            .append(tween::moveLocalX(node, 10, 0.1f))
            .appendCallback(look)
            .append(tween::moveLocalX(node, 30, 0.1f))
            .appendCallback(look);
    };
    // Both loops note 10 and then 30, and the completion notes the last place once more, which
    // makes the five values below.
    walk().loops(2).onComplete(look);
    game.wait(1);
    EXPECT_THAT(std::exchange(seen, {}), ElementsAre(10, 30, 10, 30, 30));

    walk();
    // The node goes before the first step ends. `look` reads the node, so a sequence that outlived
    // its target would call it on a node that is gone.
    node->destroy();
    game.wait(1);
    EXPECT_THAT(seen, ElementsAre());
}

TEST_F(SceneTest, QueuedClipsFollowEachOtherAndLeaveTheNodeAtRest) {
    const Ref<Node> node = make(R"(<Screen size="10"><Clip name="up" length="0.5"><Track y="0 40"/></Clip></Screen>)");
    const Ref<Animator> animator = node->get<Animator>();
    int ended = 0;
    animator->play("up")->onComplete = [&] { ++ended; };
    animator->queue("breathe");
    game.wait(0.25);
    // Half of the 0.5 s clip has passed, so the offset is near half of 40; the tolerance allows
    // for the length of a frame.
    EXPECT_NEAR(node->pose().offset.y, 20, 2);
    game.wait(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(animator->playing(), "breathe");
    // Turning the animator off must take away what the clip did to the pose, even in the middle of
    // "breathe".
    animator->setEnabled(false);
    EXPECT_EQ(node->pose().scale, Vec2(1));
    EXPECT_THROW(animator->play("unknown"), std::runtime_error);
}

TEST_F(SceneTest, AnAnimatorAtRestHoldsItsLastPoseAndPlaysAgainWhenAskedEvenWhileDisabled) {
    const Ref<Node> node = make(R"(<Screen size="10"><Clip name="up" length="0.5"><Track y="0 40"/></Clip></Screen>)");
    const Ref<Animator> animator = node->get<Animator>();
    animator->play("up");
    game.wait(1);
    EXPECT_NEAR(node->pose().offset.y, 40, 0.01);
    // The clip that is already at its end is asked for again, and must start over from 0 instead
    // of staying at 40.
    animator->play("up");
    game.wait(0.25);
    EXPECT_NEAR(node->pose().offset.y, 20, 2);

    game.wait(1);
    animator->setEnabled(false);
    // Asked for while disabled, the clip has to wait and then run from its start: a quarter of a
    // second after enabling it is halfway.
    animator->play("up");
    animator->setEnabled(true);
    game.wait(0.25);
    EXPECT_NEAR(node->pose().offset.y, 20, 2);
}

TEST_F(SceneTest, AFirstClipWithADelayHoldsItsFirstPoseUntilThen) {
    const Ref<Node> node = make(
        R"(<Screen size="10" clip="up" clipDelay="0.5"><Clip name="up" length="0.5"><Track y="0 40"/></Clip></Screen>)");
    game.wait(0.4);
    EXPECT_EQ(node->pose().offset.y, 0);
    // This makes 0.75 s in all, of which 0.5 s is delay, so the clip is 0.25 s in and near 20.
    game.wait(0.35);
    EXPECT_NEAR(node->pose().offset.y, 20, 4);
}

TEST(PictureTest, APictureDecodedAheadHasTheSamePixelsWhoeverGetsToItFirst) {
    Bitmap original(37, 21);
    // The values run from 0 to 250 and repeat every 251 bytes, which doesn't fit the 148 bytes of
    // a row, so shifted or swapped rows would show.
    for (size_t i = 0; i < original.bytes.size(); ++i) original.bytes[i] = static_cast<uint8_t>(i * 7 % 251);
    const Files::TemporaryFolder folder;
    ASSERT_TRUE(original.savePng(folder.path() / "picture.png"));
    const std::string file = Files::read(folder.path() / "picture.png").value();

    // More than the threads can get through at once, so that the last ones are still waiting when they are wanted.
    std::vector<TexturePtr> ahead;
    for (int i = 0; i < 200; ++i) {
        ahead.push_back(Texture::fromPackedPng(file));
        ahead.back()->decodeAhead();
    }
    // Going backwards asks first for those most likely still waiting in the queue, while the early
    // ones may be decoded already; both must give the same pixels.
    for (const TexturePtr& texture : std::views::reverse(ahead)) {
        // The copy is made before anyone has asked for the pixels, so it may be taken while the
        // decoding is still waiting or under way.
        const Texture copy = *texture;
        EXPECT_EQ(copy.copyOfPixels().bytes, original.bytes);
        EXPECT_EQ(texture->pixels().bytes, original.bytes);
    }

    const TexturePtr dropped = Texture::fromPackedPng(file);
    dropped->decodeAhead();
    // Dropping the pixels right after asking for them must not leave the texture empty: the next
    // use decodes them again.
    dropped->dropPixels();
    EXPECT_EQ(dropped->pixels().bytes, original.bytes);
}

// Pictures of every kind that the game packs, in colours, with alpha or a palette, read as the general loader reads
// them; a file cut short, as a broken download is, gives nothing.
TEST_F(SceneTest, APictureReadsAsTheGeneralLoaderReadsIt) {
    for (const std::string_view name : {"Skin/glow", "Loading/wall", "Emoji/2705"}) {
        const std::string file = Resources::bytes(name, ".png").value();
        // The 1 has SDL_image close the memory stream itself, so just the surface is left to free.
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(
            IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1), SDL_FreeSurface);
        ASSERT_TRUE(loaded) << name;
        // Pictures with a palette or without alpha are brought to four bytes per pixel in the
        // order red, green, blue, alpha, as a `Bitmap` holds them.
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
            SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        Bitmap expected(rgba->w, rgba->h);
        // Rows are copied one at a time because a surface's pitch may be longer than its 4 * width
        // bytes of pixels.
        for (int y = 0; y < expected.height; ++y)
            std::memcpy(expected.pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        size_t{4} * expected.width);
        const std::optional<Bitmap> read = Bitmap::decode(file);
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->width, expected.width) << name;
        EXPECT_EQ(read->bytes, expected.bytes) << name;
        EXPECT_FALSE(Bitmap::decode(file.substr(0, file.size() / 2))) << name;
    }
}

// A packed picture whose file is known keeps none of its bytes: each decoding, ahead or not, reads the file again.
TEST(PictureTest, APackedPictureReadsItsFileAgainWhenItDecodes) {
    const Files::TemporaryFolder folder;
    const std::filesystem::path path = folder.path() / "picture.png";
    // Writes one shade into all four channels and saves it over the same path, so any byte read
    // back tells which version of the file it came from.
    const auto paint = [&](uint8_t shade) {
        Bitmap picture(5, 3);
        std::ranges::fill(picture.bytes, shade);
        EXPECT_TRUE(picture.savePng(path));
        return picture;
    };
    const Bitmap first = paint(40);
    const TexturePtr texture = Texture::fromPackedPng(Files::read(path).value(), path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->pixels().bytes, first.bytes);
    texture->dropPixels();
    const Bitmap second = paint(90);
    // The pixels were dropped before the file changed, so the copy has to read the file again and
    // finds 90, not 40.
    EXPECT_EQ(Texture(*texture).copyOfPixels().bytes, second.bytes);
    texture->decodeAhead();
    EXPECT_EQ(texture->pixels().bytes, second.bytes);
    // Once written into, its pixels are its own, and no longer come from the file.
    texture->write(Bitmap(1, 1), 0, 0);
    texture->dropPixels();
    paint(200);
    // The write covered bytes 0 to 3, so byte 4 belongs to the next pixel and still has the 90
    // from before. A 200 here would mean that the dropped pixels were read from the file again and
    // the written one was lost.
    EXPECT_EQ(texture->pixels().bytes[4], 90);
}

}  // namespace
