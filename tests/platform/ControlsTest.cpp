#include <functional>
#include <thread>

#include "lab/play/FrameCheck.h"
#include "platform/render/Fonts.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/PictureWorkers.h"
#include "platform/render/TargetTexture.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Box.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "support/PlayTest.h"

namespace {

// A box of that colour, of that size or, without one, over the whole of its parent.
Ref<Node> box(const char* name, const Ref<Node>& parent, Color color, std::optional<Vec2> size = {}) {
    const Ref<Node> node = Node::create(name, parent);
    node->add<Box>()->setColor(color);
    if (size) {
        node->setSize(*size);
    } else {
        node->setAnchors(Vec2(0), Vec2(1));
        node->setSizeDelta(Vec2(0));
    }
    return node;
}

// A stage as large as the canvas, with a box of that colour under all that is put on it.
Ref<Node> stageOver(Color below) {
    const Ref<Node> stage = Node::create("stage");
    stage->setAnchors(Vec2(0), Vec2(1));
    box("below", stage, below);
    return stage;
}

// Bands of solid colour five texels deep, to be drawn at some two fifths of their size: most of a band's rows come out
// flat, the rows between two blended as the texels fall on them.
SpritePtr bandedPicture() {
    constexpr int side = 240;
    Bitmap drawn(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* pixel = drawn.pixel(x, y);
            const bool isRed = (y / 5) % 2 == 0;
            pixel[0] = isRed ? 234 : 250, pixel[1] = isRed ? 74 : 245, pixel[2] = isRed ? 61 : 235, pixel[3] = 255;
        }
    }
    return Sprite::of(Texture::fromBitmap(std::move(drawn)));
}

// A dialog's panel over a shade over the whole canvas, with something below them; without a size, what is below or the
// panel is as large as the canvas.
struct ShadedDialog {
    Color below{0.2f, 0.5f, 0.8f, 1};
    std::optional<Vec2> belowSize;
    float shade = 0.3f;
    float dialog = 1;
    std::optional<Vec2> dialogSize = Vec2(400, 300);
};
struct ShadedStage {
    Ref<Node> stage, below, shade, dialog;
};
ShadedStage dialogOverAShade(const ShadedDialog& wanted) {
    ShadedStage made;
    made.stage = Node::create("stage");
    made.stage->setAnchors(Vec2(0), Vec2(1));
    made.below = box("below", made.stage, wanted.below, wanted.belowSize);
    made.shade = box("shade", made.stage, {0.1f, 0.1f, 0.1f, wanted.shade});
    made.dialog = box("dialog", made.stage, {1, 0.97f, 0.9f, wanted.dialog}, wanted.dialogSize);
    return made;
}

// Whether the picture that the frames so far drew only where something changed is the one that a whole draw makes of
// the same scene.
testing::AssertionResult isAlike(const Bitmap& kept, const Bitmap& whole, int tolerance = 0) {
    if (kept.bytes == whole.bytes) return testing::AssertionSuccess();
    int64_t unlike = 0;
    int most = 0;
    for (size_t pixel = 0; pixel < kept.bytes.size() && kept.bytes.size() == whole.bytes.size(); pixel += 4) {
        int apart = 0;
        for (size_t channel = pixel; channel < pixel + 4; ++channel)
            apart = std::max(apart, std::abs(kept.bytes[channel] - whole.bytes[channel]));
        unlike += apart > 0;
        most = std::max(most, apart);
    }
    if (kept.bytes.size() == whole.bytes.size() && most <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << unlike << " pixels unlike a whole draw's, by up to " << most;
}
// The kept picture is read first, as the screenshot's whole draw is made into it. Faint layers blended into a dialog's
// picture may round a few shades apart from the same layers blended piece by piece.
testing::AssertionResult keptIsAsAWhole(Window& window, int tolerance = 0) {
    const Bitmap kept = window.lastPicture();
    return isAlike(kept, window.screenshot(), tolerance);
}

class ControlsTest : public PlayTest {
protected:
    void SetUp() override {
        game.startBare();
        page = Resources::screen("Lab/KitPage")->instantiate();
        list = page->getInChildren<RecyclingList>();
        list->setSource({.count = 1000, .bind = [this](int index, Ref<Node> cell) {
                             cell->findBelow("title")->get<Text>()->setText(fmt::format("row {}", index));
                             cell->getInChildren<Button>()->onClick.replace([this, index] { bought.push_back(index); });
                         }});
        game.wait(0.5);
    }

    // The next frame, drawn with the grey shade `shade` at `alpha`.
    void drawWithShade(const Ref<Node>& shade, float alpha) {
        shade->get<Box>()->setColor({0.1f, 0.1f, 0.1f, alpha});
        game.frames();
        player.window().draw();
    }
    // Shown as a player would open it, drawn once: whether that first frame left nothing for later.
    bool completeInItsFirstFrame(const Template& screen) {
        const Ref<Node> made = screen.instantiate();
        game.frames();
        player.window().draw();
        const bool complete = player.window().lastListWhole();
        made->destroy();
        return complete;
    }
    // The panel that the screen `xml` holds, in a small window of the software renderer, over a box of the colour
    // `below` as large as the canvas; the kit's page is left out.
    Ref<Node> panelOnTheSoftwareRenderer(Color below, std::string_view xml) {
        player.softwareRenderer = true;
        player.window();
        player.resize(360, 640);
        page->setActive(false);
        stageOver(below);
        return Template::parse(xml)->instantiate()->child(0);
    }
    // A green box 500 points wide and that tall amid a window of the software renderer, and beside it, in the same
    // parent, a banded picture 190 points square, to be moved over it.
    struct PictureAndSolid {
        Ref<Node> picture, solid;
    };
    PictureAndSolid bandedPictureBesideSolid(int solidHeight) {
        const Ref<Node> solid = panelOnTheSoftwareRenderer(
            {0.2f, 0.5f, 0.8f, 1},
            fmt::format(R"(<Screen name="Solid"><Box color="#3c8a2e" size="500 {}"/></Screen>)", solidHeight));
        const Ref<Node> picture = Node::create("picture", solid->parent());
        picture->setSize(Vec2(190));
        picture->add<Image>()->setSprite(bandedPicture());
        return {picture, solid};
    }
    // A scene of forty layers in a small window, the first opaque and the others faint, each of that size or, without
    // one, as large as the canvas; the kit's page is left out.
    Ref<Node> stageOfManyLayers(std::optional<Vec2> layerSize = {}) {
        player.resize(360, 640);
        player.window();
        page->setActive(false);
        const Ref<Node> stage = Node::create("stage");
        stage->setAnchors(Vec2(0), Vec2(1));
        for (int layer = 0; layer < 40; ++layer)
            box("scene", stage, {0.1f * static_cast<float>(layer % 10), 0.5f, 0.8f, layer == 0 ? 1 : 0.05f}, layerSize);
        return stage;
    }
    // The window at this size with the page set aside, and a stage over the whole canvas with this colour below.
    Ref<Node> stageInWindow(int width, int height, Color below) {
        player.resize(width, height);
        page->setActive(false);
        return stageOver(below);
    }
    // A faint dialog moving whole over a shade in the small window, larger than the screen, as one that still fades
    // in reaches over most of it.
    ShadedStage fadingDialogOverMostOfAShade() {
        const ShadedStage made =
            shadedDialogInWindow(360, 640, {.shade = 0.5f, .dialog = 0.6f, .dialogSize = Vec2(480, 1040)});
        made.dialog->setMovesWhole(true);
        return made;
    }
    // A stage in the small window with a faint grey shade over it, which `shadedFrame` draws.
    Ref<Node> stageUnderAShade() {
        const Ref<Node> stage = stageInWindow(360, 640, {0.2f, 0.5f, 0.8f, 1});
        shade = box("shade", stage, {0.1f, 0.1f, 0.1f, 0.1f});
        return stage;
    }
    // The next frame, drawn with `shade` at `alpha`.
    void shadedFrame(float alpha) { drawWithShade(shade, alpha); }
    Ref<Node> shade;
    // The next frame of the stage's dialog fading a little over its settled shade, held to a whole draw's; gives the
    // pixels that it filled.
    double fadeOverASettledShade(const ShadedStage& made, int frame) {
        made.dialog->setAlpha(frame % 2 == 0 ? 0.6f : 0.65f);
        game.frames();
        Window& window = player.window();
        window.draw();
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing())) << "frame " << frame;
        return static_cast<double>(window.lastFilledPixels());
    }
    // The window at this size with the page set aside, and a dialog over a shade in it.
    ShadedStage shadedDialogInWindow(int width, int height, const ShadedDialog& wanted) {
        player.resize(width, height);
        player.window();
        page->setActive(false);
        return dialogOverAShade(wanted);
    }
    // A faint dialog on the stage, moving whole, with that many pictures of a grey each, `side` texels square, drawn
    // 400 points square one below another from `top`, `apart` points apart.
    Ref<Node> faintDialogWithPictures(const Ref<Node>& stage, int pictures, int side, float top, float apart) {
        const Ref<Node> dialog = box("dialog", stage, {1, 0.97f, 0.9f, 1});
        dialog->setSizeDelta({-20, -80});
        dialog->setAlpha(0.2f);
        dialog->setMovesWhole(true);
        for (int shown = 0; shown < pictures; ++shown) {
            Bitmap drawn(side, side);
            std::ranges::fill(drawn.bytes, static_cast<uint8_t>(100 + 50 * shown));
            const Ref<Node> icon = Node::create("icon", dialog);
            icon->setSize(Vec2(400));
            icon->setLocalPosition({0, top - apart * static_cast<float>(shown)});
            icon->add<Image>()->setSprite(Sprite::of(Texture::fromBitmap(std::move(drawn))));
        }
        return dialog;
    }

    // The stage's shade and dialog shown, then hidden again: the frame in which they come makes no texture, having
    // found those made ahead, and is drawn whole; each frame shows what a whole draw shows.
    void expectTheDialogOpensAndClosesOnTexturesMadeAhead(const ShadedStage& made, int opening) {
        Window& window = player.window();
        const int64_t madeBefore = targetTexturesMade();
        made.shade->setActive(true);
        made.dialog->setActive(true);
        game.frames();
        window.draw();
        EXPECT_TRUE(window.lastListWhole()) << "opening " << opening;
        EXPECT_EQ(targetTexturesMade(), madeBefore)
            << "the frame in which the shade and the dialog come, opening " << opening;
        EXPECT_TRUE(keptIsAsAWhole(window)) << "opening " << opening;
        made.shade->setActive(false);
        made.dialog->setActive(false);
        game.frames();
        window.draw();
        EXPECT_TRUE(keptIsAsAWhole(window)) << "closing " << opening;
    }
    // A second shade and dialog opened over the stage's dialog: the frame of the tap makes no texture for what lies
    // under the upper shade, having found the one made ahead, and shows what a whole draw shows.
    void expectAnUpperDialogOpensOnTheTextureMadeAhead(const ShadedStage& made) {
        Window& window = player.window();
        const int64_t madeBefore = targetTexturesMade();
        box("upperShade", made.stage, {0.1f, 0.1f, 0.1f, 0.05f});
        box("upperDialog", made.stage, {0.9f, 1, 0.9f, 1}, Vec2(80, 60));
        game.frames();
        window.draw();
        EXPECT_EQ(targetTexturesMade(), madeBefore) << "the frame in which the upper dialog opens";
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing()));
        made.stage->destroy();
    }
    // Draws frames until the list stands still, a few at least, so that what follows is drawn from a settled frame.
    void drawUntilSettled() {
        Window& window = player.window();
        for (int frame = 0; frame < 10 && (frame < 3 || !window.lastListWhole()); ++frame) {
            game.frames();
            window.draw();
        }
    }
    // The stage's shade and dialog set aside, and the scene without them drawn until it stands still.
    void settleWithoutTheDialog(const ShadedStage& made) {
        made.shade->setActive(false);
        made.dialog->setActive(false);
        drawUntilSettled();
    }
    // A window of a phone's size with a shade and a dialog on its stage, for another shade and a dialog too large for
    // one frame to come over them.
    ShadedStage phoneStageForALargeDialog() {
        return shadedDialogInWindow(720, 1280, {.shade = 0.2f, .dialogSize = Vec2(300, 300)});
    }
    // The same settled with them put away, and a faint shade come over them, for such a dialog to open over.
    ShadedStage phoneStageUnderAFaintShade() {
        const ShadedStage made = phoneStageForALargeDialog();
        settleWithoutTheDialog(made);
        box("upper shade", made.stage, {0.1f, 0.1f, 0.1f, 0.05f});
        return made;
    }
    // A dialog's picture is drawn in the frames after its tap as far as a rising frame's budget of pixels allows.
    static constexpr int64_t risingFramePixels = 2'200'000;
    // Draws the frame of the tap that opened such a dialog, which shows none of it yet and stays within the budget,
    // each pixel as a whole draw would draw it.
    void expectTheTapsFrameToLeaveTheDialogForLater() {
        Window& window = player.window();
        game.frames();
        window.draw();
        EXPECT_LE(window.lastFilledPixels(), risingFramePixels) << "the tap's frame";
        EXPECT_FALSE(window.lastListWhole()) << "not shown in the tap's frame";
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), 4)) << "the tap's frame";
    }
    // The time that a frame of the game at 60 a second leaves before the next, given to the work done ahead.
    static void workBetweenFrames() { Ahead::work(Ahead::Clock::now() + std::chrono::milliseconds(16)); }
    // The next frame, and the time after it given to the work done ahead.
    void drawFrameThenWorkAhead() {
        game.frames();
        player.window().draw();
        workBetweenFrames();
    }
    // The picture threads do what was asked of them while the frames go on, in time as the player meets it, and the
    // time between the frames goes to the work done ahead, as in the game.
    // Each frame leaves that much time before the next is due: a frame of the software rasteriser at 60 a second
    // leaves some 8 ms.
    void letFramesGoOn(std::chrono::milliseconds between = std::chrono::milliseconds(20)) {
        drawFramesWithTimeAhead(50, between);
    }

    Ref<Node> page;
    Ref<RecyclingList> list;
    std::vector<int> bought;
};

TEST_F(ControlsTest, AListRecyclesItsCellsAndADragNeverClicks) {
    const Vec2 button = list->cellOf(1)->getInChildren<Button>()->node()->canvasPosition();
    player.drag(button, button + Vec2(0, 40));
    EXPECT_GT(list->offset(), 20);
    player.wheel(button, -3);
    EXPECT_FALSE(player.reads("row 0"));

    list->jumpTo(500);
    player.tap(list->cellOf(500)->getInChildren<Button>()->node());
    EXPECT_THAT(bought, testing::ElementsAre(500));
    EXPECT_LE(list->content->childCount(), 5);

    list->reset(2);
    game.wait(1);
    EXPECT_EQ(list->offset(), 0);
    EXPECT_EQ(list->visibleCells().size(), 2u);
}

// A list that binds ahead keeps hidden cells, bound once it rests, for the rows within a length of its view past its
// end, and none beyond; a scroll shows them as they are.
TEST_F(ControlsTest, AListThatBindsAheadHasTheNextRowsBoundHidden) {
    page->setActive(false);
    constexpr std::string_view screen = R"(<Screen name="Ahead">
          <List aheadViews="1" height="360" gap="10" anchor="top">
            <Node bind="RecyclingList.cells" hidden="true" width="fill" height="100"><Text name="title" style="label"/></Node>
          </List>
        </Screen>)";
    const Ref<RecyclingList> ahead = Template::parse(screen)->instantiate()->getInChildren<RecyclingList>();
    ahead->setSource({.count = 20, .bind = [](int index, Ref<Node> cell) {
                          cell->findBelow("title")->get<Text>()->setText(fmt::format("row {}", index));
                      }});
    game.wait(0.5);
    // Four rows show, and the next three begin within a view's length past them.
    EXPECT_EQ(ahead->visibleCells().size(), 4u);
    for (const int next : {4, 5, 6}) {
        ASSERT_TRUE(ahead->cellOf(next)) << next;
        EXPECT_FALSE(ahead->cellOf(next)->isActive()) << next;
    }
    EXPECT_FALSE(ahead->cellOf(8));

    ahead->jumpTo(4);
    game.frames();
    EXPECT_TRUE(ahead->cellOf(4)->isActive());
    EXPECT_TRUE(player.reads("row 4"));
    EXPECT_FALSE(ahead->cellOf(0) && ahead->cellOf(0)->isActive());
}

TEST_F(ControlsTest, AMaskSwallowsTapsUnlessTheControlIsRaised) {
    const Ref<Node> buy = player.at("buy");
    const Ref<Node> mask = Node::create("mask");
    mask->stretch();
    mask->setSolid(true);
    mask->setSortingOrder(300);
    EXPECT_FALSE(player.canTap(buy));
    buy->setSortingOrder(301);
    EXPECT_TRUE(player.canTap(buy));
    buy->clearSortingOrder();
    mask->setInputMode(InputMode::PassThrough);
    EXPECT_TRUE(player.canTap(buy));
}

TEST_F(ControlsTest, TabsFieldAndDropdownTakeWhatThePlayerChooses) {
    player.tap("=Items");
    player.tap("=Items");
    EXPECT_EQ(page->getInChildren<ToggleGroup>()->activeToggle(), player.at("=Items")->getInParents<Toggle>());

    player.type("lost");
    player.tap("field");
    player.type("小厨师s");
    player.key(Key::Backspace);
    player.key(Key::Backspace);
    EXPECT_EQ(page->getInChildren<TextField>()->text(), "小厨");

    const Ref<Dropdown> dropdown = page->getInChildren<Dropdown>();
    dropdown->setOptions({"Tea", "Coffee"});
    player.tap("choice");
    player.tap("=Coffee");
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_FALSE(player.sees("Dropdown List"));
}

TEST_F(ControlsTest, TextWrapsAtWordsAndIdeographsAndSkipsItsTags) {
    const TextStyle style{.fontSize = 20};
    const float word = TextLayout::of("merge", style, 1000).size.x;
    const TextLayout english = TextLayout::of("merge <color=#ff0000>merge</color>\nx", style, word + 10);
    ASSERT_EQ(english.lines.size(), 3u);
    EXPECT_FLOAT_EQ(english.lines[1].width, word);
    EXPECT_FALSE(english.brokeWord);
    // The comma may not begin a line, so it takes the character before it along.
    EXPECT_EQ(TextLayout::of("合成更，大", style, 65).lines.at(1).firstCharacter, 2);
}

TEST_F(ControlsTest, ALastLineOfOneOrTwoCharactersTakesSomeFromTheLineAbove) {
    const TextStyle style{.fontSize = 20};
    const float ideograph = TextLayout::of("合", style, 1000).size.x;
    const std::string text = "合成更大的菜来玩。";
    const TextLayout wide = TextLayout::of(text, style, ideograph * 7.5f);
    ASSERT_EQ(wide.lines.size(), 2u);
    EXPECT_EQ(wide.endOfLine(1) - wide.lines[1].firstCharacter, 3);
    // Words move whole.
    const TextLayout english =
        TextLayout::of("merge all of it", style, TextLayout::of("merge all of", style, 1000).size.x);
    ASSERT_EQ(english.lines.size(), 2u);
    EXPECT_EQ(english.lines[1].firstCharacter, 10);
    // An address breaks at its marks and nowhere else.
    const TextLayout address =
        TextLayout::of("kestrova/\u200Bhelp", style, TextLayout::of("kestrova/", style, 1000).size.x);
    ASSERT_EQ(address.lines.size(), 2u);
    EXPECT_EQ(address.lines[1].firstCharacter, 10);
}

// The painter draws glyphs on several threads at once, which share sets of opened faces.
TEST_F(ControlsTest, GlyphsComeOutTheSameOnEveryThread) {
    std::vector<Fonts::Order> orders;
    for (const char32_t code : std::u32string_view(U"Ag9€合成")) {
        for (const int outline : {0, 3}) orders.push_back(Fonts::order(code, FontWeight::Heavy, 36, outline));
    }
    orders.push_back(Fonts::order(U'W', FontWeight::Bold, 20, 0));
    const auto drawAll = [&] {
        std::vector<Fonts::Glyph> glyphs;
        for (const Fonts::Order& order : orders) glyphs.push_back(Fonts::render(order));
        return glyphs;
    };
    const std::vector<Fonts::Glyph> here = drawAll();
    EXPECT_GT(here.front().bitmap.height, 20);
    EXPECT_GT(here[1].bitmap.width, here[0].bitmap.width);

    std::vector<std::vector<Fonts::Glyph>> elsewhere(3);
    std::vector<std::jthread> threads;
    for (auto& glyphs : elsewhere) threads.emplace_back([&] { glyphs = drawAll(); });
    threads.clear();
    for (const auto& glyphs : elsewhere) {
        ASSERT_EQ(glyphs.size(), here.size());
        for (size_t i = 0; i < here.size(); ++i) {
            EXPECT_EQ(glyphs[i].bitmap.bytes, here[i].bitmap.bytes) << i;
            EXPECT_EQ(glyphs[i].offset, here[i].offset) << i;
        }
    }
    // Once they are done, the faces opened for them are closed but one set.
    Fonts::closeSpareSets();
    EXPECT_EQ(Fonts::drawingSets(), 1);
    EXPECT_EQ(Fonts::render(orders.front()).bitmap.bytes, here.front().bitmap.bytes);
}

TEST_F(ControlsTest, TheKitDrawsInFewBatchesAndAWideWindowCarriesTheGameOnIntoItsSides) {
    player.softwareRenderer = true;
    player.resize(800, 400);
    const Bitmap picture = player.window().screenshot();
    EXPECT_LE(player.window().drawCalls(), 3);
    EXPECT_EQ(Viewport::canvasSize(), Vec2(960, 1280));
    const auto green = [&](int x, int y) { return picture.pixel(x, y)[1]; };
    // The game is 300 pixels wide in the middle; beside it its edge runs on, shaded.
    const int edge = green(251, 200);
    EXPECT_GT(green(260, 200), 150);
    EXPECT_NEAR(green(100, 200), edge * 145 / 255 + 33 * 110 / 255, 12);
    EXPECT_NEAR(green(700, 200), green(548, 200) * 145 / 255 + 33 * 110 / 255, 12);
}

// Glyphs that are no longer shown fill pages, the more so when drawing is seldom.
TEST_F(ControlsTest, TheAtlasKeepsFewPagesWhateverIsShown) {
    constexpr int draws = 40, glyphsADraw = 80;
    player.softwareRenderer = true;
    Window& window = player.window();
    const Ref<Text> text = Node::create("Glyphs", page)->add<Text>();
    text->node()->setSize({700, 1250});
    text->setFontSize(100);
    int mostPages = 0;
    for (int draw = 0; draw < draws; ++draw) {
        std::u32string shown;
        for (int glyph = 0; glyph < glyphsADraw; ++glyph)
            shown += static_cast<char32_t>(0x4E00 + draw * glyphsADraw + glyph);
        text->setText(strings::encodeUtf8(shown));
        game.wait(2);
        window.draw();
        mostPages = std::max(mostPages, window.atlasPages());
    }
    EXPECT_FALSE(text->overflows());
    // The first page of 2048 by 2048 pixels, the others of 2048 by 1024: 48 MB at most.
    EXPECT_LE(mostPages, 5);
}

// While a shade covers the whole canvas, what is under it is kept as a picture of its own: as the shade comes, a change
// below it, in the shade or above it is drawn as if everything were drawn again, also once the shade has gone, with the
// software renderer and with OpenGL alike.
// The list drawn whole apart, to which the lab holds the kept frame, is drawn where the kept frame is: the rasteriser
// settles an edge that falls exactly between two pixels one way on the screen and the other way in a texture. The
// screen is left showing what it showed.
TEST_F(ControlsTest, AListDrawnWholeApartIsDrawnAsTheKeptFrameDrawsIt) {
    const Ref<Node> stage = stageInWindow(360, 640, {0.2f, 0.5f, 0.8f, 1});
    Window& window = player.window();
    // Edges a thirty-second of a pixel further from one box to the next, the last ones between two pixels.
    const float pixel = 1 / Viewport::pixelsPerUnit();
    for (int i = 0; i <= 16; ++i) {
        const float step = static_cast<float>(i) / 16;
        const Ref<Node> edged = box("edged", stage, {1, 0.97f, 0.9f, 1}, Vec2(20, 20 + step) * pixel);
        edged->setAnchoredPosition(Vec2(21.f * static_cast<float>(i) - 168, step) * pixel);
    }
    game.frames();
    window.draw();
    const Bitmap kept = window.lastPicture();
    EXPECT_TRUE(isAlike(kept, window.wholeDrawing()));
    EXPECT_TRUE(isAlike(kept, window.lastPicture())) << "the screen shows what it showed";
    stage->destroy();
}

class KeptUnderAShadeTest : public ControlsTest, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Renderers, KeptUnderAShadeTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Software" : "OpenGL"; });

TEST_P(KeptUnderAShadeTest, ADialogOverAKeptPictureOfTheSceneBelowDrawsAsAWholeDraw) {
    player.softwareRenderer = GetParam();
    player.resize(360, 640);
    Window& window = player.window();
    // The kit's page is left out: its texts come in over a few frames.
    page->setActive(false);
    const auto [stage, below, shade, dialog] =
        dialogOverAShade({.below = {0.9f, 0.3f, 0.2f, 1}, .belowSize = Vec2(200), .shade = 0.2f, .dialog = 0.6f});
    // Above the middle, so that a picture turned upside down shows.
    below->setAnchoredPosition({0, 300});
    const auto drawsAsAWhole = [&](const std::string& step) {
        game.frames();
        window.draw();
        const Bitmap kept = window.lastPicture();
        const Bitmap whole = window.screenshot();
        EXPECT_EQ(kept.bytes, whole.bytes) << step;
    };
    shade->setActive(false);
    dialog->setActive(false);
    drawsAsAWhole("first");
    // The picture shown so far becomes what lies under the shade, but where what it shows moves meanwhile.
    shade->setActive(true);
    dialog->setActive(true);
    below->setAnchoredPosition({40, 280});
    drawsAsAWhole("shade come");
    for (int step = 0; step < 4; ++step) {
        dialog->setAnchoredPosition({0, 30.f * step});
        shade->setAlpha(0.4f + 0.15f * step);
        drawsAsAWhole(fmt::format("rising {}", step));
        below->setAnchoredPosition({-40.f * step, 60});
        drawsAsAWhole(fmt::format("below moved {}", step));
    }
    shade->destroy();
    drawsAsAWhole("shade gone");
    dialog->destroy();
    drawsAsAWhole("dialog gone");
}

// What lies under a shade is kept in a texture, which OpenGL draws upside down: where two boxes meet on the middle of a
// row, or so near it that the rasteriser takes the edge to lie there, the row is given to the same box as on the
// screen, as the boxes move under the shade and once the shade has gone and what was drawn under it shows. Beside each
// other, on the middle of a column, they meet alike either way.
TEST_F(ControlsTest, BoxesThatMeetOnTheMiddleOfARowMeetUnderAShadeAsOnTheScreen) {
    player.resize(360, 640);
    Window& window = player.window();
    page->setActive(false);
    const float pixel = 1 / Viewport::pixelsPerUnit();
    const auto [stage, below, shade, dialog] = dialogOverAShade({.dialogSize = Vec2(40)});
    dialog->setAnchoredPosition(Vec2(0, 200) * pixel);
    // Upper and lower, left and right, each pair meeting on the middle of a row or a column, and one pair meeting a
    // little off the middle, where the rasteriser's 256th of a pixel still takes it to lie.
    const std::pair<Vec2, Vec2> pairs[] = {
        {{-60, 10.5f}, {-60, -9.5f}}, {{-10, 10.5015f}, {-10, -9.4985f}}, {{39.5f, 0}, {59.5f, 0}}};
    std::vector<std::pair<Ref<Node>, Vec2>> boxes;
    for (const auto& [first, second] : pairs) {
        for (const auto& [at, color] :
             {std::pair{first, Color{0.9f, 0.3f, 0.2f, 1}}, {second, {0.2f, 0.7f, 0.3f, 1}}}) {
            const Ref<Node> made = box("edged", stage, color, Vec2(20) * pixel);
            made->setSiblingIndex(1);
            boxes.emplace_back(made, at);
        }
    }
    const auto placed = [&](Vec2 by) {
        for (const auto& [made, at] : boxes) made->setAnchoredPosition((at + by) * pixel);
    };
    const auto drawn = [&] {
        game.frames();
        window.draw();
    };
    placed(Vec2(0));
    shade->setActive(false);
    dialog->setActive(false);
    drawn();
    shade->setActive(true);
    dialog->setActive(true);
    drawn();
    for (int step = 1; step <= 3; ++step) {
        placed(Vec2(0, 2.f * step));
        drawn();
        const Bitmap kept = window.lastPicture();
        EXPECT_TRUE(isAlike(kept, window.wholeDrawing())) << "moved under the shade " << step;
    }
    shade->destroy();
    drawn();
    const Bitmap kept = window.lastPicture();
    EXPECT_TRUE(isAlike(kept, window.wholeDrawing())) << "the shade gone";
    stage->destroy();
}

// What moves under an opaque panel, drawn as it is or as a dialog's kept picture, is not drawn again, as it cannot be
// seen; once it comes out from under the panel it is, and the picture is always the one a whole draw makes.
TEST_P(KeptUnderAShadeTest, WhatMovesUnderAnOpaquePanelIsNotDrawn) {
    player.softwareRenderer = GetParam();
    player.resize(360, 640);
    Window& window = player.window();
    page->setActive(false);
    for (const bool asAWhole : {false, true}) {
        const Ref<Node> stage = Node::create("stage");
        stage->setAnchors(Vec2(0), Vec2(1));
        const Ref<Node> below = Node::create("below", stage);
        below->add<Box>()->setColor({0.9f, 0.3f, 0.2f, 1});
        below->setSize({60, 60});
        const Ref<Node> panel = Node::create("panel", stage);
        panel->add<Box>()->setColor({1, 0.97f, 0.9f, 1});
        panel->setSize({400, 300});
        panel->setMovesWhole(asAWhole);
        const auto drawnAsAWhole = [&](const std::string& step) {
            const int64_t before = window.framesShown();
            game.frames();
            window.draw();
            EXPECT_TRUE(keptIsAsAWhole(window)) << step << (asAWhole ? " as a whole" : "");
            return window.framesShown() > before;
        };
        // A few frames for the dialog's picture to settle on its pixels.
        for (int frame = 0; frame < 6; ++frame) drawnAsAWhole("first");
        for (int step = 1; step <= 3; ++step) {
            below->setAnchoredPosition({20.f * step, 10});
            EXPECT_FALSE(drawnAsAWhole(fmt::format("hidden {}", step)))
                << "nothing shows of a move under the panel" << (asAWhole ? " as a whole" : "");
        }
        below->setAnchoredPosition({0, 200});
        EXPECT_TRUE(drawnAsAWhole("out from under"));
        stage->destroy();
        drawnAsAWhole("gone");
    }
    // Under a shade, what changes under the panel is kept apart; as the shade and the panel go, it shows as it is now.
    const auto [stage, below, shade, panel] = dialogOverAShade({.below = {0.9f, 0.3f, 0.2f, 1}, .belowSize = Vec2(60)});
    // A whole draw, as a screenshot makes, would draw again what was left undrawn: it is taken only at the end.
    const auto drawn = [&] {
        game.frames();
        window.draw();
    };
    drawn();
    below->setAnchoredPosition({30, 20});
    drawn();
    const Ref<Node> another = Node::create("another", below);
    another->add<Box>()->setColor({0.2f, 0.3f, 0.9f, 1});
    another->setSize({20, 20});
    drawn();
    panel->destroy();
    drawn();
    EXPECT_TRUE(keptIsAsAWhole(window)) << "what came under the panel shows as it goes";
    stage->destroy();
}

// A dialog that rises and fades is drawn as one kept picture of its own, moved and faded: what changes inside it while
// it moves is drawn as if everything were drawn again, and where its parts do not overlap it looks as it would drawn
// piece by piece.
TEST_F(ControlsTest, ADialogThatMovesAsAWholeLooksAsIfDrawnPieceByPiece) {
    player.resize(360, 640);
    Window& window = player.window();
    page->setActive(false);
    // The shade over the whole canvas, under which the scene is kept apart.
    const Ref<Node> dialog = dialogOverAShade({.belowSize = Vec2(600, 900)}).dialog;
    dialog->setMovesWhole(true);
    const Ref<Node> badge = box("badge", dialog, {0.9f, 0.3f, 0.2f, 0.6f}, Vec2(80));
    badge->setAnchoredPosition({-100, 0});
    // Beyond the panel, over the scene.
    box("tag", dialog, {0.3f, 0.9f, 0.9f, 0.5f}, Vec2(60))->setAnchoredPosition({0, 200});
    const auto drawsAsAWhole = [&](const std::string& step) {
        game.frames();
        window.draw();
        const Bitmap kept = window.lastPicture();
        const Bitmap whole = window.screenshot();
        EXPECT_EQ(kept.bytes, whole.bytes) << step;
    };
    // Whole pixels, so that nothing is drawn between them.
    for (int step = 0; step < 5; ++step) {
        dialog->setAnchoredPosition({0, -200.f + 40.f * step});
        dialog->setAlpha(0.2f + 0.2f * static_cast<float>(step));
        if (step == 2) badge->setAnchoredPosition({100, 0});
        if (step == 3) badge->get<Box>()->setColor({0.2f, 0.8f, 0.3f, 0.6f});
        drawsAsAWhole(fmt::format("rising {}", step));
    }
    // The largest difference of a channel between the picture shown and the scene drawn piece by piece.
    const auto unlikePieceByPiece = [&] {
        const Bitmap asOne = window.lastPicture();
        dialog->setMovesWhole(false);
        const Bitmap pieceByPiece = window.screenshot();
        dialog->setMovesWhole(true);
        int worst = asOne.bytes.size() == pieceByPiece.bytes.size() ? 0 : 255;
        for (size_t i = 0; i < std::min(asOne.bytes.size(), pieceByPiece.bytes.size()); ++i)
            worst = std::max(worst, std::abs(asOne.bytes[i] - pieceByPiece.bytes[i]));
        return worst;
    };
    EXPECT_LE(unlikePieceByPiece(), 2) << "the picture of the dialog, moved, over the scene";
    for (int still = 0; still < 5; ++still) {
        // A change inside while it stands.
        if (still == 1) badge->get<Box>()->setColor({0.9f, 0.8f, 0.1f, 0.6f});
        drawsAsAWhole(fmt::format("at rest {}", still));
    }
    // A move of less than a pixel is drawn once it has settled.
    dialog->setAnchoredPosition({0.25f, -39.5f});
    for (int still = 0; still < 5; ++still) {
        game.frames();
        window.draw();
    }
    drawsAsAWhole("at rest between pixels");
    EXPECT_LE(unlikePieceByPiece(), 2) << "once it stands still, as sharp as drawn piece by piece";
    dialog->destroy();
    drawsAsAWhole("dialog gone");
}

// A box's shadow and lip under a solid face are drawn only where they show: the picture is the same as that of a face
// a shade short of solid, under which they are drawn whole, for panels, cards, trays, pills, square boxes and a lip
// deeper than its rounding, whose middle shows below the face, grayed or not, drawn as a dialog's picture or piece by
// piece.
TEST_F(ControlsTest, WhatASolidBoxHidesOfItsShadowAndLipIsNotDrawnAndDoesNotShow) {
    player.resize(360, 640);
    Window& window = player.window();
    page->setActive(false);
    const Ref<Node> dialog = Template::parse(R"(<Screen name="Boxes"><Node name="dialog" size="600 1000">
        <Box radius="44" border="9" borderColor="#996633" lip="10" lipColor="#b37f4d" shadow="16" size="560 300" at="0 330"/>
        <Box radius="26" lip="5" lipColor="#b37f4d" size="250 160" at="-150 120"/>
        <Box radius="22" lip="4" lipColor="#e6cfa6" shadow="4" size="250 90" at="150 120"/>
        <Box radius="100" shadow="4" size="250 60" at="-150 -40"/>
        <Box lip="6" lipColor="#b37f4d" shadow="8" size="120 100" at="150 -40"/>
        <Box radius="30" border="3" borderColor="#996633" shadow="10" size="47 203" at="0 -300"/>
        <Box radius="3" lip="12" lipColor="#b37f4d" shadow="6" size="200 80" at="-150 -200"/>
        </Node></Screen>)")
                                 ->instantiate();
    const Ref<Node> panel = dialog->find("dialog");
    std::vector<Ref<Box>> faces;
    for (const Ref<Node>& child : panel->children()) faces.push_back(child->get<Box>());
    for (const bool grayed : {false, true}) {
        for (const Ref<Box>& face : faces) face->setGray(grayed ? Gray::Full : Gray::None);
        for (const bool asOne : {true, false}) {
            panel->setMovesWhole(asOne);
            for (const Ref<Box>& face : faces) face->setColor({0.98f, 0.93f, 0.8f, 1});
            const Bitmap cut = window.screenshot();
            // Rounds to the same byte, but is not taken for solid.
            for (const Ref<Box>& face : faces) face->setColor({0.98f, 0.93f, 0.8f, 0.999f});
            const Bitmap whole = window.screenshot();
            EXPECT_EQ(cut.bytes, whole.bytes) << (grayed ? "grayed " : "") << (asOne ? "as one picture" : "by pieces");
        }
    }
}

// A solid rounded box hides what lies under it out into the rounding of its corners: a picture that fades in on it,
// reaching near its corners, draws again only itself and the box, not the layers under the box nor, where the box
// lies in a dialog's picture over a shade, what lies under the shade; each frame is as a whole draw would draw it.
TEST_F(ControlsTest, WhatFadesInOnASolidRoundedBoxDrawsNothingUnderTheBox) {
    player.resize(360, 640);
    Window& window = player.window();
    for (const bool asOne : {false, true}) {
        // Short of the canvas's edges, so that none of them covers it.
        const Ref<Node> stage = stageOfManyLayers(Vec2(340, 620));
        if (asOne) box("shade", stage, {0.1f, 0.1f, 0.1f, 0.5f});
        const Ref<Node> tray = Template::parse(R"(<Screen name="Tray"><Node name="tray" size="600 400">
            <Box radius="52" color="#f2e6cc" size="600 400"/>
            <Box name="picture" color="#3366cc" size="544 344"/>
            </Node></Screen>)")
                                   ->instantiate();
        tray->setParent(stage);
        tray->setMovesWhole(asOne);
        const Ref<Box> picture = tray->findBelow("picture")->get<Box>();
        drawUntilSettled();
        window.countFilledPixels(true);
        // The picture, a half of its 544 by 344 each way.
        const int64_t pictureArea = int64_t{272} * 172;
        for (int step = 0; step < 4; ++step) {
            picture->setColor({0.2f, 0.4f, 0.8f, 0.2f + 0.2f * static_cast<float>(step)});
            game.frames();
            window.draw();
            EXPECT_LT(window.lastFilledPixels(), 4 * pictureArea)
                << "step " << step << (asOne ? " as one picture" : "");
            EXPECT_TRUE(keptIsAsAWhole(window)) << "step " << step << (asOne ? " as one picture" : "");
        }
        window.countFilledPixels(false);
        stage->destroy();
        game.frames();
        window.draw();
    }
}

// A dialog's panel that fades in as a picture of its own is drawn unfaded in that picture, where its solid face hides
// its shadow, lip and whatever lies under it: a change on the face draws as little while the dialog is still faint as
// once it has come in whole, beside what the faint picture costs the screen, and each frame is as a whole draw.
TEST_F(ControlsTest, WhatChangesOnAFaintDialogsSolidPanelDrawsNothingUnderThePanelInItsPicture) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.dialogSize = std::nullopt});
    Window& window = player.window();
    made.dialog->get<Box>()->setColor({0, 0, 0, 0});
    const Ref<Node> panel = Template::parse(R"(<Screen name="Panel"><Node name="panel" size="600 1000">
        <Box radius="44" border="9" borderColor="#e9a255" lip="10" lipColor="#b37f4d" shadow="16" size="600 1000"/>
        <Box name="row" radius="20" color="#f7e5c0" size="500 300"/>
        </Node></Screen>)")
                                ->instantiate();
    panel->setParent(made.dialog);
    made.dialog->setMovesWhole(true);
    const Ref<Box> row = panel->findBelow("row")->get<Box>();
    // The row, a half of its 500 by 300 each way.
    const int64_t rowArea = int64_t{250} * 150;
    const auto filledByAChange = [&](float alpha) {
        made.dialog->setAlpha(alpha);
        drawUntilSettled();
        window.countFilledPixels(true);
        row->setColor({0.3f + alpha / 2, 0.6f, 0.9f, 1});
        game.frames();
        window.draw();
        const int64_t filled = window.lastFilledPixels();
        window.countFilledPixels(false);
        EXPECT_TRUE(keptIsAsAWhole(window)) << "at " << alpha;
        return filled;
    };
    const int64_t unfaded = filledByAChange(1);
    // Faint, the screen also draws what lies under the shade where the row is, and the shade: two rows more. The
    // software renderer, which keeps no dialog's picture, draws the faint panel's layers there too.
    const int64_t faint = filledByAChange(0.6f);
    if (window.keepsWholePictures()) {
        EXPECT_LE(faint, unfaded + 2 * rowArea + rowArea / 4);
    }
    made.stage->destroy();
}

// A dialog's picture, shown already, that is drawn anew over much of it while the dialog still rises and its shade
// darkens, as when a tab is switched then, shows nothing new in that frame, which would otherwise also draw all that
// the rise changes, and shows it in the next, which costs no more than the rise; never two frames in a row, so that
// what keeps changing still shows.
TEST_F(ControlsTest, ADialogsPictureDrawnAnewWhileItRisesShowsInTheNextFrame) {
    const ShadedStage made = shadedDialogInWindow(720, 1280, {.dialogSize = Vec2(640, 1100)});
    Window& window = player.window();
    made.dialog->setMovesWhole(true);
    const Ref<Node> content = box("content", made.dialog, {0.95f, 0.85f, 0.6f, 1}, Vec2(600, 1000));
    for (int layer = 0; layer < 3; ++layer) box("layer", content, {0.3f, 0.5f, 0.1f * static_cast<float>(layer), 0.1f});
    int step = 0;
    const auto rise = [&] {
        made.shade->setAlpha(0.1f + 0.02f * static_cast<float>(step));
        made.dialog->setAnchoredPosition({0, -30.f + static_cast<float>(step)});
        ++step;
        game.frames();
        window.draw();
    };
    while (step < 6) rise();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    window.countFilledPixels(true);
    rise();
    const int64_t rising = window.lastFilledPixels();
    const auto changeAndRise = [&](Color color) {
        const Bitmap before = window.lastPicture();
        content->get<Box>()->setColor(color);
        rise();
        return window.lastPicture().bytes == before.bytes;
    };
    EXPECT_TRUE(changeAndRise({0.6f, 0.85f, 0.95f, 1})) << "the frame of the change shows nothing new";
    EXPECT_FALSE(window.lastListWhole());
    rise();
    EXPECT_LT(window.lastFilledPixels(), rising * 5 / 4);
    constexpr int blending = 4;
    EXPECT_TRUE(keptIsAsAWhole(window, blending)) << "the next shows it";
    EXPECT_TRUE(changeAndRise({0.9f, 0.6f, 0.85f, 1}));
    EXPECT_FALSE(changeAndRise({0.5f, 0.9f, 0.5f, 1})) << "a change in the next frame too";
    EXPECT_TRUE(keptIsAsAWhole(window, blending));
    // What goes on changing over much of the dialog frame after frame, such as a list scrolled, shows in each frame
    // from its second on.
    for (int frame = 0; frame < 4; ++frame) {
        const Bitmap before = window.lastPicture();
        content->get<Box>()->setColor({0.2f * static_cast<float>(frame), 0.7f, 0.9f, 1});
        rise();
        if (frame > 0) {
            EXPECT_NE(window.lastPicture().bytes, before.bytes) << "changing on, frame " << frame;
        }
    }
    EXPECT_TRUE(keptIsAsAWhole(window, blending));
    window.countFilledPixels(false);
    made.stage->destroy();
}

// What changes over nearly all the canvas but under a solid panel, such as rays that turn behind a dialog, is drawn
// again only around the panel: neither what lies under the panel nor, over a shade, what lies under the shade is drawn
// there; each frame is as a whole draw would draw it.
TEST_F(ControlsTest, WhatChangesUnderASolidPanelIsDrawnAgainOnlyAroundIt) {
    player.resize(360, 640);
    Window& window = player.window();
    // What the rays show around the panel, in pixels: a half of the canvas's units each way.
    constexpr int64_t around = int64_t{170} * 310 - int64_t{150} * 250;
    for (const bool asOne : {false, true}) {
        // Short of the canvas's edges, so that none of them covers it.
        const Ref<Node> stage = stageOfManyLayers(Vec2(340, 620));
        if (asOne) box("shade", stage, {0.1f, 0.1f, 0.1f, 0.5f});
        const Ref<Box> rays = box("rays", stage, {1, 0.9f, 0.5f, 0.2f}, Vec2(340, 620))->get<Box>();
        const Ref<Node> panel = Template::parse(R"(<Screen name="Panel">
            <Box radius="40" color="#f2e6cc" size="300 500"/></Screen>)")
                                    ->instantiate();
        panel->setParent(stage);
        panel->setMovesWhole(asOne);
        drawUntilSettled();
        window.countFilledPixels(true);
        for (int step = 0; step < 4; ++step) {
            rays->setColor({1, 0.9f, 0.5f, 0.3f + 0.1f * static_cast<float>(step)});
            game.frames();
            window.draw();
            const std::string told = fmt::format("step {}{}", step, asOne ? " as one picture" : "");
            // Drawn again in all of the rays' box, the forty layers under them would fill some three times as much;
            // over the shade, the first frame shades what it copies.
            if (!asOne || step > 0) {
                EXPECT_LT(window.lastFilledPixels(), (asOne ? 5 : 60) * around) << told;
            }
        }
        EXPECT_TRUE(keptIsAsAWhole(window)) << (asOne ? "as one picture" : "");
        window.countFilledPixels(false);
        stage->destroy();
        game.frames();
        window.draw();
    }
}

// What sways across a solid panel's rounded corner, as the guide's cook does, is drawn again with what lies under the
// panel only where neither the panel's middle column nor its middle row hides it; each frame is as a whole draw would
// draw it.
TEST_F(ControlsTest, WhatSwaysAcrossAPanelsCornerDrawsTheSceneOnlyBesideThePanelsMiddle) {
    Window& window = player.window();
    const Ref<Node> stage = stageOfManyLayers();
    const Ref<Node> panel = Template::parse(R"(<Screen name="Panel">
        <Box radius="60" color="#f2e6cc" size="600 700"/></Screen>)")
                                ->instantiate();
    panel->setParent(stage);
    const Ref<Node> swaying = box("swaying", stage, {0.8f, 0.3f, 0.1f, 1}, Vec2(200));
    swaying->setAnchoredPosition({-220, 300});
    drawUntilSettled();
    window.countFilledPixels(true);
    for (int step = 0; step < 4; ++step) {
        swaying->setRotation(step % 2 == 0 ? 4.f : -4.f);
        game.frames();
        window.draw();
        // Cut around the part that the middle column hides alone, the frame fills some 54 thousand pixels; uncut,
        // some 80 thousand. The part that the middle row hides beside it is too small to pay for the pieces around
        // it, each a draw, and is not cut out.
        EXPECT_LT(window.lastFilledPixels(), 56'000) << "step " << step;
        EXPECT_TRUE(keptIsAsAWhole(window)) << "step " << step;
    }
    window.countFilledPixels(false);
}

// A picture opaque in good part, such as an item's icon, hides what lies under that part: what changes under it is
// drawn again only around that part, and there from the picture on, each frame as a whole draw would draw it. Turned,
// as a swaying icon is, it hides the upright rectangle inside that part. A clear notch in its edge shows what lies
// under it, and so does all of the picture while it is faint. Cut to a box that it covers, as a backdrop is, it hides
// what its solid part leaves inside the box.
TEST_F(ControlsTest, WhatChangesUnderAnOpaquePictureIsDrawnAgainOnlyAroundItsSolidPart) {
    const Ref<Node> stage = stageOfManyLayers(Vec2(340, 620));
    Window& window = player.window();
    const Ref<Box> under = box("under", stage, {1, 0.9f, 0.5f, 0.2f}, Vec2(240))->get<Box>();
    // Clear but for its middle, 160 of its 200 pixels each way, less a clear notch at that part's top left corner.
    constexpr int side = 200, rim = 20, notch = 30;
    Bitmap drawn(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool isRim = std::min({x, y, side - 1 - x, side - 1 - y}) < rim;
            const bool isNotch = x < rim + notch && y < rim + notch;
            uint8_t* pixel = drawn.pixel(x, y);
            pixel[0] = static_cast<uint8_t>(x), pixel[1] = static_cast<uint8_t>(y), pixel[2] = 90;
            pixel[3] = isRim || isNotch ? 0 : 255;
        }
    }
    const Ref<Node> node = Node::create("picture", stage);
    node->setSize(Vec2(260));
    const Ref<Image> picture = node->add<Image>();
    picture->setSprite(Sprite::of(Texture::fromBitmap(std::move(drawn))));
    // In pixels, half of the canvas's units each way: the box that changes, and the least of it that the solid part of
    // the picture hides: 128 of the picture's 200 pixels each way, drawn at 130, less a pixel all round, and turned,
    // the upright square inside that.
    const int64_t changed = int64_t{120} * 120;
    struct Case {
        float opacity, turned;
        int64_t hidden;
        bool isCut = false;
    };
    // Cut, the picture shows its middle half from top to bottom, drawn at 260 units each way: the solid part of that
    // is at least 60 pixels each way.
    // The software renderer cuts a stretched picture at whole texels where a rectangle drawn again crosses it, so
    // that no picture hides what lies under it there, and a picture cut to a part comes out a shade apart.
    const bool bySoftware = !window.keepsWholePictures();
    for (const auto& [opacity, turned, hidden, isCut] :
         {Case{1, 0, 80 * 80}, Case{1, 18, 62 * 62}, Case{0.9f, 0, 0}, Case{1, 0, 60 * 60, true}}) {
        picture->setOpacity(opacity);
        node->setRotation(turned);
        node->setSize(isCut ? Vec2(260, 130) : Vec2(260));
        picture->setFit(isCut ? ImageFit::Cover : ImageFit::Contain);
        drawUntilSettled();
        window.countFilledPixels(true);
        for (int step = 0; step < 4; ++step) {
            under->setColor({1, 0.9f, 0.5f, 0.3f + 0.1f * static_cast<float>(step)});
            game.frames();
            window.draw();
            const std::string told =
                fmt::format("step {}, opacity {}, turned {}, cut {}", step, opacity, turned, isCut);
            // The forty layers of the scene and the box under the picture, and the picture, drawn again around its
            // solid part; only the picture in that part.
            if (hidden > 0 && !bySoftware) {
                EXPECT_LT(window.lastFilledPixels(), 42 * (changed - hidden) + 2 * hidden) << told;
            }
            EXPECT_TRUE(keptIsAsAWhole(window, bySoftware && isCut ? 1 : 0)) << told;
        }
        window.countFilledPixels(false);
    }
    stage->destroy();
}

// A stage of the canvas's size with a dialog too large to draw into its picture in one frame: a box short of the
// canvas's edges, which a cover would reach, over a shade, with layers over the whole of it, more than a frame's share
// of the rasteriser's time.
struct LargeDialog {
    explicit LargeDialog(Player& player) {
        player.resize(360, 640);
        const ShadedStage made = dialogOverAShade({.dialog = 0.2f, .dialogSize = std::nullopt});
        stage = made.stage;
        dialog = made.dialog;
        dialog->setSizeDelta({-20, -80});
        dialog->setMovesWhole(true);
        for (int layer = 0; layer < 40; ++layer)
            layers.push_back(box("layer", dialog, {0.1f * static_cast<float>(layer % 10), 0.4f, 0.6f, 0.05f}));
    }

    Ref<Node> stage, dialog;
    std::vector<Ref<Node>> layers;
};

// A dialog too large to draw in one frame is drawn into its picture over a few frames and shown once the picture is
// whole, the frames meanwhile telling that they are not; what changes meanwhile where it was drawn already shows. With
// the software renderer, which keeps no such picture, it is drawn piece by piece and shows whole in its first frame.
TEST_F(ControlsTest, ALargeDialogIsDrawnOverAFewFramesAndShownWhole) {
    LargeDialog large(player);
    Window& window = player.window();
    page->setActive(false);
    large.dialog->setActive(false);
    const Bitmap without = window.screenshot();
    game.frames();
    window.draw();
    const Bitmap before = window.lastPicture();
    large.dialog->setActive(true);
    int frames = 0;
    for (; frames < 10; ++frames) {
        game.frames();
        window.draw();
        if (window.lastListWhole()) break;
        EXPECT_EQ(window.lastPicture().bytes, before.bytes) << "not shown while it is drawn, frame " << frames;
        // A change in the first band, drawn already.
        if (frames == 1) large.layers.front()->get<Box>()->setColor({0.9f, 0.1f, 0.1f, 0.3f});
    }
    if (window.keepsWholePictures()) {
        EXPECT_GT(frames, 1);
        EXPECT_LT(frames, 10);
    } else {
        EXPECT_EQ(frames, 0);
    }
    const Bitmap shown = window.lastPicture();
    EXPECT_EQ(shown.bytes, window.screenshot().bytes);
    EXPECT_NE(shown.bytes, without.bytes);
}

// A faint dialog over a rising shade, moved as a whole, whose picture takes a good part of a frame to draw: a panel
// short of the canvas's edges with layers over it, and a picture on it, over the layers or under them.
Ref<Node> faintDialogWithLayers(const Ref<Node>& stage, const TexturePtr& picture, bool pictureOnTop = true) {
    const Ref<Node> dialog = box("dialog", stage, {1, 0.97f, 0.9f, 1});
    dialog->setSizeDelta({-20, -80});
    dialog->setAlpha(0.2f);
    dialog->setMovesWhole(true);
    const auto addIcon = [&] {
        const Ref<Node> icon = Node::create("icon", dialog);
        icon->setSize(Vec2(120));
        icon->add<Image>()->setSprite(Sprite::of(picture));
    };
    if (!pictureOnTop) addIcon();
    for (int layer = 0; layer < 8; ++layer) box("layer", dialog, {0.1f * static_cast<float>(layer), 0.4f, 0.6f, 0.05f});
    if (pictureOnTop) addIcon();
    return dialog;
}

// A faint dialog that waits for its pictures draws meanwhile into its picture what it draws before the first of them,
// as it will look once they have come, such as its panel and the layers over it, without showing it, and between the
// frames, so that the frame of the tap costs no more for it: the frame in which they come draws only the rest and
// shows the dialog. Where they have all come by the time between the frames, its picture is begun then from all of it,
// and the next frame shows it. Where nothing comes before them and they come later, the frame in which they come draws
// none of it and tells that it is not complete: its picture is drawn once that frame is shown, before the next, and
// the next shows it, as its shade darkens, so that no frame draws the picture; with no time left there, the next
// frame draws it instead and the one after shows it. One whose pictures are all at hand shows in its first frame,
// unless drawing and showing it there would fill more than its shade leaves of the frame: then it is drawn there and
// shown in the next.
TEST_F(ControlsTest, AFaintDialogThatWaitsForItsPicturesDrawsWhatComesBeforeThemMeanwhile) {
    const Ref<Node> stage = stageUnderAShade();
    Window& window = player.window();
    const auto newPicture = [] {
        Bitmap drawn(64, 64);
        std::ranges::fill(drawn.bytes, 200);
        return Texture::fromBitmap(std::move(drawn));
    };
    shadedFrame(0.1f);
    window.countFilledPixels(true);
    const TexturePtr atHandPicture = newPicture();
    const Ref<Node> atHand = faintDialogWithLayers(stage, atHandPicture);
    shadedFrame(0.15f);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    shadedFrame(0.15f);
    shadedFrame(0.15f);
    atHand->destroy();
    shadedFrame(0.1f);
    shadedFrame(0.1f);
    // With two of its layers, drawing and showing it fits beside the shade.
    const Ref<Node> light = faintDialogWithLayers(stage, atHandPicture);
    for (int layer = 2; layer < 8; ++layer) light->child(layer)->setActive(false);
    shadedFrame(0.15f);
    EXPECT_TRUE(window.lastListWhole()) << "its picture at hand, light, shown in its first frame";
    EXPECT_TRUE(keptIsAsAWhole(window));
    light->destroy();
    shadedFrame(0.1f);
    shadedFrame(0.1f);
    const Ref<Node> again = faintDialogWithLayers(stage, atHandPicture);
    shadedFrame(0.15f);
    int64_t bothFilled = window.lastFilledPixels();
    EXPECT_EQ(window.lastListWhole(), !window.keepsWholePictures()) << "its picture at hand, drawn in its first frame";
    EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing())) << "the shade alone while it is held";
    if (window.keepsWholePictures()) {
        EXPECT_LT(bothFilled, 2'200'000) << "no more than a rising frame fills";
        shadedFrame(0.15f);
        bothFilled += window.lastFilledPixels();
        EXPECT_TRUE(window.lastListWhole()) << "its picture at hand, shown in its second frame";
    }
    EXPECT_TRUE(keptIsAsAWhole(window));
    again->destroy();
    shadedFrame(0.1f);
    shadedFrame(0.1f);

    // What was drawn ahead may change before the picture comes: a layer recoloured redraws where it lies, and one gone
    // makes the list begin otherwise, so that all of it is drawn anew. A picture that has come by the time between the
    // frames has the dialog's picture begun from all of it then, so that the next frame only shows it; without that
    // time, the frame in which it comes draws none of the dialog's picture, and the time after that frame draws it.
    // A picture that reaches beyond what was drawn ahead, such as a title's ribbon above the panel, finds room in what
    // was begun for it.
    enum class Meanwhile { Nothing, Recoloured, Gone };
    struct Case {
        bool pictureOnTop;
        Meanwhile meanwhile;
        bool comesBetween;
        std::string told;
        bool reachesAbove = false;
        bool timeLeftAfter = true;
    };
    const Case cases[] = {
        {true, Meanwhile::Nothing, false, "its picture over the layers"},
        {true, Meanwhile::Nothing, false, "its picture over the layers, above the panel", true},
        {true, Meanwhile::Recoloured, false, "a layer recoloured while it waits"},
        {true, Meanwhile::Gone, false, "a layer gone while it waits"},
        {false, Meanwhile::Nothing, false, "its picture under the layers, no time between the frames"},
        {false, Meanwhile::Nothing, false, "its picture under the layers, no time at all", false, false},
        {false, Meanwhile::Nothing, true, "its picture under the layers, come between the frames"},
        {false, Meanwhile::Gone, true, "a layer gone after it was begun between the frames"}};
    for (const auto& [pictureOnTop, meanwhile, comesBetween, told, reachesAbove, timeLeftAfter] : cases) {
        const TexturePtr picture = newPicture();
        const Ref<Node> waiting = faintDialogWithLayers(stage, picture, pictureOnTop);
        // Half of it above the panel's top edge.
        if (reachesAbove) waiting->child(8)->setLocalPosition({0, 600});
        shadedFrame(0.15f);
        const int64_t waitingFilled = window.lastFilledPixels();
        ASSERT_FALSE(window.lastListWhole()) << told << ": waits for its picture";
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing())) << told << ": shows the shade alone";
        // The threads prepare it meanwhile, and the time between that frame and the next comes before or after.
        const auto prepared = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
        if (comesBetween) prepared();
        if (comesBetween || pictureOnTop) workBetweenFrames();
        if (meanwhile == Meanwhile::Recoloured) waiting->child(2)->get<Box>()->setColor({0.9f, 0.1f, 0.1f, 0.3f});
        if (meanwhile == Meanwhile::Gone) waiting->child(3)->destroy();
        if (!comesBetween) prepared();
        shadedFrame(0.2f);
        const int64_t comingFilled = window.lastFilledPixels();
        if (window.keepsWholePictures()) {
            EXPECT_LT(waitingFilled, bothFilled / 4) << told << ": the frame of the tap draws nothing of the dialog";
        }
        if (window.keepsWholePictures() && meanwhile == Meanwhile::Nothing && (pictureOnTop || comesBetween)) {
            EXPECT_TRUE(window.lastListWhole()) << told << ": shown as its picture comes";
            EXPECT_LT(comingFilled, bothFilled / 2) << told << ": only the picture drawn, and the dialog shown";
        } else if (window.keepsWholePictures() && !pictureOnTop && !comesBetween) {
            EXPECT_FALSE(window.lastListWhole()) << told << ": not shown yet";
            EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing())) << told << ": still the shade alone";
            // Both frames fill the shade, and the one that shows it the dialog on the screen too.
            EXPECT_LT(comingFilled, bothFilled / 4) << told << ": none of the dialog drawn";
            // Drawn between the frames as far as the time left goes. With none left, as after a frame that took all
            // of its own, it would run on into the next frame beside all that the frame draws: the next frame draws
            // it instead, and the one after shows it.
            Ahead::work(Ahead::Clock::now() + std::chrono::milliseconds(timeLeftAfter ? 16 : 0));
            shadedFrame(0.25f);
            if (timeLeftAfter) {
                EXPECT_TRUE(window.lastListWhole()) << told << ": its picture drawn between the frames, and shown";
                EXPECT_LT(window.lastFilledPixels(), bothFilled / 2) << told;
            } else {
                EXPECT_FALSE(window.lastListWhole()) << told << ": drawn in the next frame, not shown yet";
                EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing())) << told << ": still the shade alone";
                shadedFrame(0.25f);
                EXPECT_TRUE(window.lastListWhole()) << told << ": shown in the frame after";
                EXPECT_LT(window.lastFilledPixels(), bothFilled / 2) << told << ": only shown";
            }
        }
        for (int frame = 0; frame < 3 && !window.lastListWhole(); ++frame) shadedFrame(0.25f);
        EXPECT_TRUE(window.lastListWhole()) << told << ": shown";
        EXPECT_TRUE(keptIsAsAWhole(window)) << told;
        waiting->destroy();
        shadedFrame(0.1f);
        shadedFrame(0.1f);
    }
    window.countFilledPixels(false);
    stage->destroy();
}

// A dialog that stands opaque over its shade as it opens, as one opened without its rise does, whose pictures are still
// to come, leaves them to the picture threads in its first frame instead of waiting for them there, and draws none of
// itself there, where it could not show its picture: that frame fills the shade and sends none of its pictures, which
// come between the frames; it then shows whole, as a whole drawing shows it.
TEST_F(ControlsTest, ADialogOpenedOpaqueLeavesItsPicturesToComeBetweenTheFrames) {
    const Ref<Node> stage = stageUnderAShade();
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer draws every dialog piece by piece";
    shadedFrame(0.1f);
    shadedFrame(0.1f);
    window.countFilledPixels(true);
    window.takeBytesUploaded();
    Bitmap drawn(256, 256);
    std::ranges::fill(drawn.bytes, 200);
    const Ref<Node> dialog = faintDialogWithLayers(stage, Texture::fromBitmap(std::move(drawn)));
    dialog->setAlpha(1);
    shadedFrame(0.15f);
    constexpr int64_t screenPixels = int64_t{360} * 640;
    EXPECT_FALSE(window.lastListWhole()) << "its picture still to come";
    EXPECT_LT(window.lastFilledPixels(), 2 * screenPixels) << "the shade, and none of the dialog";
    EXPECT_EQ(window.takeBytesUploaded(), 0) << "its picture not waited for";
    EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing())) << "the shade alone";
    for (int frame = 0; frame < 4 && !window.lastListWhole(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Ahead::work(Ahead::Clock::now() + std::chrono::milliseconds(16));
        shadedFrame(0.2f);
    }
    EXPECT_TRUE(window.lastListWhole()) << "shown";
    EXPECT_TRUE(keptIsAsAWhole(window));
    window.countFilledPixels(false);
    stage->destroy();
}

// A dialog whose picture is at hand but would fill more than its shade leaves of its first frame is drawn there and
// shown in the next, however much that frame also draws anew under the shade and in the dialog's own picture, such as
// a level's floor that still settles under the dialog that ends the run and the glow that turns in the dialog: held
// back again there, it would show two frames late.
TEST_F(ControlsTest, ADialogHeldBackInItsFirstFrameShowsInTheNextWhateverChangesBesideIt) {
    const Ref<Node> stage = stageInWindow(360, 640, {0.2f, 0.5f, 0.8f, 1});
    Window& window = player.window();
    // A screen over the whole canvas that changes in every frame, as a level's floor does while it settles.
    const Ref<Node> floor = box("floor", stage, {0.4f, 0.6f, 0.3f, 1});
    for (int layer = 0; layer < 2; ++layer) box("layer", floor, {0.3f, 0.2f, 0.4f * static_cast<float>(layer), 0.2f});
    int settled = 0;
    const auto settle = [&] {
        floor->get<Box>()->setColor({0.4f + 0.05f * static_cast<float>(++settled), 0.6f, 0.3f, 1});
    };
    shade = box("shade", stage, {0.1f, 0.1f, 0.1f, 0.1f});
    Bitmap drawn(64, 64);
    std::ranges::fill(drawn.bytes, 200);
    const TexturePtr picture = Texture::fromBitmap(std::move(drawn));
    // Its picture is on the pages from an opening before, of a dialog too small for the texture of its own picture to
    // serve the dialog's, which its first frame makes.
    const Ref<Node> before = faintDialogWithLayers(stage, picture);
    before->setSizeDelta({-200, -360});
    shadedFrame(0.15f);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int frame = 0; frame < 4; ++frame) shadedFrame(0.15f);
    before->destroy();
    for (int frame = 0; frame < 3; ++frame) shadedFrame(0.1f);
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    // With a layer less, its picture is drawn whole in its first frame, though not shown there too.
    const Ref<Node> dialog = faintDialogWithLayers(stage, picture);
    dialog->child(7)->setActive(false);
    settle();
    shadedFrame(0.15f);
    ASSERT_FALSE(window.lastListWhole()) << "drawn in its first frame and held back";
    settle();
    dialog->child(0)->get<Box>()->setColor({0.9f, 0.4f, 0.6f, 0.3f});
    shadedFrame(0.2f);
    EXPECT_TRUE(window.lastListWhole()) << "shown in its second frame";
    constexpr int blending = 4;
    EXPECT_TRUE(keptIsAsAWhole(window, blending));
    dialog->destroy();
    stage->destroy();
}

// The time between the frames draws what the next frame needs to be complete before it sends the large pictures held
// for a screen not shown yet, which no frame waits for: a faint dialog's picture put off to after the frame in which
// its pictures came is drawn there, and the next frame shows it, however many bands of held pictures wait.
TEST_F(ControlsTest, ADialogsPicturePutOffBetweenTheFramesGoesBeforeThePicturesHeldForLater) {
    const Ref<Node> stage = stageUnderAShade();
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    shadedFrame(0.1f);
    window.countFilledPixels(true);
    // Pictures on pages of their own, 48 MB in all: far more bands than the time between two frames sends.
    constexpr int heldPictures = 6;
    std::vector<std::shared_ptr<const void>> holds;
    for (int held = 0; held < heldPictures; ++held) {
        Bitmap drawn(1024, 2048);
        std::ranges::fill(drawn.bytes, static_cast<uint8_t>(60 + 20 * held));
        holds.push_back(Ahead::holdPicture(Sprite::of(Texture::fromBitmap(std::move(drawn))), {2048, 4096}));
    }
    Bitmap icon(64, 64);
    std::ranges::fill(icon.bytes, 200);
    const Ref<Node> waiting = faintDialogWithLayers(stage, Texture::fromBitmap(std::move(icon)), false);
    shadedFrame(0.15f);
    ASSERT_FALSE(window.lastListWhole()) << "waits for its picture";
    // The threads prepare the held pictures and the dialog's meanwhile.
    Ahead::work(Ahead::Clock::now());
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    shadedFrame(0.2f);
    ASSERT_FALSE(window.lastListWhole()) << "its picture put off to after the frame";
    Ahead::work(Ahead::Clock::now() + std::chrono::milliseconds(24));
    shadedFrame(0.25f);
    EXPECT_TRUE(window.lastListWhole()) << "its picture drawn between the frames, and shown";
    // Drawn between the frames, it leaves that frame only the shade and the dialog to show, as the next one has.
    const int64_t showingFilled = window.lastFilledPixels();
    EXPECT_TRUE(keptIsAsAWhole(window));
    shadedFrame(0.3f);
    EXPECT_LT(showingFilled, window.lastFilledPixels() * 2) << "little of its picture drawn in the frame";
    window.countFilledPixels(false);
    waiting->destroy();
    holds.clear();
    stage->destroy();
}

// A picture held ready for what shows in a moment, finished on the threads while the time between the frames had no
// room to put it on the pages, is taken by the frame that first draws it faint, such as an entrance's icon as home's
// columns fade in: that frame is painted whole, instead of leaving the picture to the next.
TEST_F(ControlsTest, AFaintPictureHeldReadyAndFinishedIsDrawnInTheFrameThatFirstShowsIt) {
    const Ref<Node> stage = stageInWindow(360, 640, {0.2f, 0.5f, 0.8f, 1});
    Window& window = player.window();
    game.frames();
    window.draw();
    Bitmap drawn(96, 96);
    std::ranges::fill(drawn.bytes, 180);
    const Ref<Node> icon = Node::create("icon", stage);
    icon->setSize(Vec2(120));
    const Ref<Image> image = icon->add<Image>();
    image->setSprite(Sprite::of(Texture::fromBitmap(std::move(drawn))));
    icon->setActive(false);
    const std::shared_ptr<const void> held = Ahead::holdPicture(image->sprite(), image->sizeDrawnIn(icon->size()));
    // Begun on the threads, with no time left to put it on the pages.
    Ahead::work(Ahead::Clock::now());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    icon->setActive(true);
    icon->setAlpha(0.1f);
    game.frames();
    window.draw();
    EXPECT_TRUE(window.lastListWhole());
    EXPECT_TRUE(Painter::active()->isOnThePages(*image->sprite(), image->sizeDrawnIn(icon->size())));
    stage->destroy();
}

// The time between the frames waits for the pictures that a faint dialog waits for, as the threads finish them, and
// puts them on the pages and sends them, so that the frame that shows the dialog sends none of them.
TEST_F(ControlsTest, ThePicturesThatADialogWaitsForAreSentBetweenTheFramesAsTheyAreFinished) {
    const Ref<Node> stage = stageInWindow(720, 1280, {0.2f, 0.5f, 0.8f, 1});
    Window& window = player.window();
    // Four pictures of 1.6 MB each, together less than a frame takes of those wanted.
    constexpr int pictures = 4, side = 640;
    const Ref<Node> dialog = faintDialogWithPictures(stage, pictures, side, 450, 300);
    game.frames();
    window.draw();
    ASSERT_FALSE(window.lastListWhole()) << "waits for its pictures";
    window.takeBytesUploaded();
    Ahead::work(Ahead::Clock::now() + std::chrono::seconds(2));
    EXPECT_GE(window.takeBytesUploaded(), int64_t{pictures} * 4 * side * side) << "sent between the frames";
    for (int frame = 0; frame < 3 && !window.lastListWhole(); ++frame) {
        game.frames();
        window.draw();
    }
    EXPECT_TRUE(window.lastListWhole());
    EXPECT_EQ(window.takeBytesUploaded(), 0) << "by the frames that show them";
    stage->destroy();
}

// A faint dialog whose pictures have all come takes them all in one frame, however many bytes they hold beyond what
// a frame takes of pictures prepared ahead, so that it is drawn in that frame instead of waiting a frame for each.
TEST_F(ControlsTest, AFaintDialogTakesAllOfItsPicturesThatHaveComeInOneFrame) {
    const Ref<Node> stage = stageInWindow(720, 1280, {0.2f, 0.5f, 0.8f, 1});
    Window& window = player.window();
    // Three pictures of 1.44 MB each.
    constexpr int pictures = 3, side = 600;
    const Ref<Node> dialog = faintDialogWithPictures(stage, pictures, side, 350, 350);
    game.frames();
    window.draw();
    ASSERT_FALSE(window.lastListWhole()) << "waits for its pictures";
    // The threads prepare them meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    window.takeBytesUploaded();
    game.frames();
    window.draw();
    EXPECT_GE(window.takeBytesUploaded(), int64_t{pictures} * 4 * side * side) << "all taken in one frame";
    for (int frame = 0; frame < 2 && !window.lastListWhole(); ++frame) {
        game.frames();
        window.draw();
    }
    EXPECT_TRUE(window.lastListWhole());
    EXPECT_EQ(window.lastPicture().bytes, window.screenshot().bytes);
    stage->destroy();
}

// A screen that opens unmoving and hides the canvas under a solid part, as a tower's level over its floor's backdrop,
// shows whole in its first frame, drawn piece by piece as a whole draw draws it; its picture is drawn behind its pieces
// a little at a time, every frame meanwhile whole, and once it is there, what changes over the screen, such as a spark
// over its board, is drawn over the picture instead of over all of the screen's layers.
TEST_F(ControlsTest, AScreenThatHidesTheCanvasShowsInItsFirstFrameAndItsPictureComesBehind) {
    const Ref<Node> stage = stageInWindow(360, 640, {0.2f, 0.5f, 0.3f, 1});
    Window& window = player.window();
    game.frames();
    window.draw();
    const Bitmap before = window.lastPicture();
    // Its backdrop, an opaque picture stretched over the canvas: a box as large would cover the canvas as a shade does.
    const Ref<Node> level = Node::create("level", stage);
    level->setAnchors(Vec2(0), Vec2(1));
    level->setSizeDelta(Vec2(0));
    level->setMovesWhole(true);
    Bitmap backdrop(360, 640);
    for (int y = 0; y < backdrop.height; ++y) {
        for (int x = 0; x < backdrop.width; ++x) {
            uint8_t* pixel = backdrop.pixel(x, y);
            pixel[0] = static_cast<uint8_t>(x), pixel[1] = static_cast<uint8_t>(y), pixel[2] = 120, pixel[3] = 255;
        }
    }
    const Ref<Node> backdropNode = Node::create("backdrop", level);
    backdropNode->setAnchors(Vec2(0), Vec2(1));
    backdropNode->setSizeDelta(Vec2(0));
    const Ref<Image> picture = backdropNode->add<Image>();
    picture->setFit(ImageFit::Stretch);
    picture->setSprite(Sprite::of(Texture::fromBitmap(std::move(backdrop))));
    constexpr int layers = 30;
    // Short of the canvas's edges, as a box over all of it would be drawn as a shade is.
    for (int layer = 0; layer < layers; ++layer)
        box("layer", level, {0.1f * static_cast<float>(layer % 10), 0.4f, 0.6f, 0.05f}, Vec2(680, 1240));
    const Ref<Node> spark = box("spark", stage, {1, 1, 1, 0.5f}, Vec2(40));
    // A whole draw, as for a screenshot, would draw the picture whole at once: the frames are held to one at the end,
    // once the picture, some thirty screens of pixels, is drawn.
    for (int frame = 0; frame < 40; ++frame) {
        game.frames();
        window.draw();
        ASSERT_TRUE(window.lastListWhole()) << "frame " << frame;
        if (frame == 0) {
            EXPECT_NE(window.lastPicture().bytes, before.bytes) << "shown in its first frame";
        }
    }
    // The spark, 20 pixels each way, where it was and where it is, with a pixel round each.
    constexpr int64_t sparkPixels = 2 * 22 * 22;
    window.countFilledPixels(true);
    for (int step = 1; step <= 3; ++step) {
        spark->setAnchoredPosition(Vec2(60.f * static_cast<float>(step), 0));
        game.frames();
        window.draw();
        if (window.keepsWholePictures()) {
            EXPECT_LT(window.lastFilledPixels(), layers / 2 * sparkPixels)
                << "the picture and the spark, not the " << layers << " layers, step " << step;
        }
        EXPECT_TRUE(keptIsAsAWhole(window)) << "step " << step;
    }
    window.countFilledPixels(false);
    stage->destroy();
}

// A dialog closed while its picture is still being drawn, as one that is refused as it opens, leaves nothing being
// drawn: the next frame is complete, and once nothing changes the screen is not drawn again.
TEST_F(ControlsTest, ALargeDialogClosedWhileItIsDrawnLeavesTheScreenComplete) {
    LargeDialog large(player);
    Window& window = player.window();
    page->setActive(false);
    game.frames();
    window.draw();
    if (window.keepsWholePictures()) {
        ASSERT_FALSE(window.lastListWhole()) << "drawn over a few frames";
    }
    large.dialog->destroy();
    game.frames();
    window.draw();
    EXPECT_TRUE(window.lastListWhole());
    const int64_t shown = window.framesShown();
    game.frames();
    window.draw();
    EXPECT_EQ(window.framesShown(), shown) << "an unchanged scene is not drawn again";
    EXPECT_TRUE(keptIsAsAWhole(window));
}

// Where two shapes meet between whole pixels, SDL's software renderer draws the row or the column between them with
// neither: the pieces of a panel, and the halves of a panel too large to draw in one piece there, meet without a seam
// wherever the panel stands.
TEST_F(ControlsTest, WithTheSoftwareRendererAPanelsPiecesMeetWithoutASeam) {
    const Ref<Node> panel = panelOnTheSoftwareRenderer({0, 0, 0, 1}, R"(<Screen name="Seams"><Box radius="37"
        border="5" borderColor="#996633" color="#f5ecd9" size="613.3 1101.7"/></Screen>)");
    Window& window = player.window();
    for (const Vec2 at : {Vec2(0), Vec2(0.3f, 0.7f), Vec2(0.55f, -0.45f), Vec2(1.1f, 0.25f), Vec2(-0.8f, 1.6f)}) {
        panel->setAnchoredPosition(at);
        const Bitmap picture = window.screenshot();
        // Well inside its rounded corners and its border.
        const float reach = 0.4f * Viewport::pixelsPerUnit();
        const int left = picture.width / 2 - static_cast<int>(613 * reach), right = picture.width - left;
        const int top = picture.height / 2 - static_cast<int>(1101 * reach), bottom = picture.height - top;
        int unlike = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const uint8_t* pixel = picture.pixel(x, y);
                unlike += std::abs(pixel[0] - 0xf5) + std::abs(pixel[1] - 0xec) + std::abs(pixel[2] - 0xd9) > 6;
            }
        }
        EXPECT_EQ(unlike, 0) << "at " << at.x << ", " << at.y;
    }
}

// With the software renderer, a small thing that sways on a panel, as the guide's cook does, draws the panel again
// around it as a whole draw would: its middle and its edges are each a single texel stretched, which SDL's software
// renderer shrinks to nothing in a clip smaller than them.
TEST_F(ControlsTest, WithTheSoftwareRendererWhatSwaysOnAPanelLeavesThePanelWhole) {
    const Ref<Node> panel = panelOnTheSoftwareRenderer({0.2f, 0.5f, 0.8f, 1}, R"(<Screen name="Swaying"><Box
        radius="36" border="7" borderColor="#996633" color="#f5ecd9" size="600 400"/></Screen>)");
    Window& window = player.window();
    // On the panel's middle, and across its left edge and border.
    const Ref<Node> middle = box("middle", panel, {0.8f, 0.3f, 0.1f, 1}, Vec2(60));
    const Ref<Node> edge = box("edge", panel, {0.8f, 0.3f, 0.1f, 1}, Vec2(60));
    edge->setAnchoredPosition({-300, -100});
    for (int frame = 0; frame < 8; ++frame) {
        for (const Ref<Node>& swaying : {middle, edge}) swaying->setRotation(4.f * static_cast<float>(frame % 4) - 6);
        game.frames();
        window.draw();
        EXPECT_TRUE(keptIsAsAWhole(window)) << "frame " << frame;
    }
}

// With the software renderer, a solid rounded panel's rim is drawn the same wherever a clip cuts it: as a solid picture
// on the panel turns faint, the whole draw cuts around the panel's middle instead of around the picture, and the rim
// drawn in the frames before, cut around the picture, is as that draw makes it, at every corner and edge.
TEST_F(ControlsTest, WithTheSoftwareRendererAPanelsRimIsTheSameWhereverItIsCut) {
    const Ref<Node> panel = panelOnTheSoftwareRenderer({0.15f, 0.12f, 0.1f, 1}, R"(<Screen name="Rim"><Box
        radius="52" color="#f2e6cc" size="600 400"><Box name="picture" color="#3366cc" size="544 344"/></Box></Screen>)");
    Window& window = player.window();
    const Ref<Box> picture = panel->findBelow("picture")->get<Box>();
    drawUntilSettled();
    for (int step = 0; step < 3; ++step) {
        picture->setColor({0.2f, 0.4f, 0.8f, 0.3f + 0.3f * static_cast<float>(step)});
        game.frames();
        window.draw();
        EXPECT_TRUE(keptIsAsAWhole(window)) << "step " << step;
    }
}

// With the software renderer, a picture of a few texels stretched wide, such as a button's middle, is drawn again
// where something faint on it changes, each frame as a whole draw: the sliver of it at an edge of the rectangle drawn
// again is drawn too, not left out as SDL's software renderer leaves a copy that a clip cuts to less than half a texel.
TEST_F(ControlsTest, WithTheSoftwareRendererAStretchedPictureIsDrawnAgainUnderWhatChangesOnIt) {
    const Ref<Node> picture = panelOnTheSoftwareRenderer({0.1f, 0.2f, 0.5f, 1}, R"(<Screen name="Stretched">
        <Node name="picture" size="600 200"/></Screen>)");
    Window& window = player.window();
    Bitmap texels(4, 4);
    for (size_t at = 0; at < texels.bytes.size(); at += 4) {
        texels.bytes[at] = 90, texels.bytes[at + 1] = 190, texels.bytes[at + 2] = 70, texels.bytes[at + 3] = 255;
    }
    picture->add<Image>()->setSprite(Sprite::of(Texture::fromBitmap(std::move(texels))));
    const Ref<Node> mark = box("mark", picture, {0.9f, 0.8f, 0.2f, 0.5f}, Vec2(40));
    mark->setAnchoredPosition({-110, 30});
    drawUntilSettled();
    for (int step = 0; step < 3; ++step) {
        mark->get<Box>()->setColor({0.9f, 0.8f - 0.2f * static_cast<float>(step), 0.2f, 0.5f});
        game.frames();
        window.draw();
        EXPECT_TRUE(keptIsAsAWhole(window)) << "step " << step;
    }
}

// With the software renderer, a stretched picture that creeps over a solid box is drawn again in pieces cut around the
// box, and each piece stretches the picture's texels anew: a pixel there may come out as it was while the picture
// drawn whole moved on. The check of the kept frame tells that as the renderer's sampling, not as a part left undrawn.
TEST_F(ControlsTest, WithTheSoftwareRendererAPictureCutAnewIsToldFromAPartLeftAsItWas) {
    const auto [node, solid] = bandedPictureBesideSolid(160);
    Window& window = player.window();
    drawUntilSettled();
    FrameCheck check(window);
    for (int step = 0; step < 24; ++step) {
        node->setAnchoredPosition({0.3f * static_cast<float>(step), 40 + 0.7f * static_cast<float>(step)});
        game.frames();
        window.draw();
        check.check(fmt::format("step {}", step));
    }
    int64_t resampled = 0;
    for (const FrameCheck::Mismatch& unlike : check.mismatches()) {
        resampled += unlike.resampled;
        EXPECT_FALSE(unlike.isSeam()) << unlike.step << ": " << unlike.pixels - unlike.resampled << " pixels in "
                                      << unlike.seams.left << "," << unlike.seams.top << " to " << unlike.seams.right
                                      << "," << unlike.seams.bottom;
    }
    EXPECT_GT(resampled, 0) << "the picture is cut where it crosses the box";
    // A part left as it was is still told: the list is built with the box of another colour, and not drawn.
    const size_t found = check.mismatches().size();
    solid->get<Box>()->setColor({0.8f, 0.3f, 0.1f, 1});
    game.frames();
    window.buildDrawList();
    check.check("left as it was");
    ASSERT_EQ(check.mismatches().size(), found + 1);
    EXPECT_TRUE(check.mismatches().back().isSeam());
}

// The list drawn whole apart, which the kept frame is held to, draws a stretched picture uncut where it crosses a solid
// box's edge: cut in pieces around the box, the software renderer would stretch its texels anew in each.
TEST_F(ControlsTest, WithTheSoftwareRendererTheListDrawnWholeApartCutsNoPictureAroundWhatIsHidden) {
    const auto [node, solid] = bandedPictureBesideSolid(400);
    Window& window = player.window();
    node->setAnchoredPosition({0.3f, 200.7f});
    // Where the picture lies, well inside its edges.
    const auto pictureIn = [&](const Bitmap& whole) {
        Bitmap part(80, 80);
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x)
                std::copy_n(whole.pixel(whole.width / 2 - 40 + x, whole.height / 2 - 140 + y), 4, part.pixel(x, y));
        }
        return part;
    };
    drawUntilSettled();
    const Bitmap overSolid = pictureIn(window.wholeDrawing());
    // A box that lets a little through hides nothing.
    solid->get<Box>()->setColor({0.24f, 0.54f, 0.18f, 0.99f});
    drawUntilSettled();
    EXPECT_TRUE(isAlike(overSolid, pictureIn(window.wholeDrawing())));
}

// A large dialog that rises into the screen from beyond its bottom edge keeps the picture begun as it came: what comes
// into view is drawn into it, not the whole picture again in every frame of the rise.
TEST_F(ControlsTest, ALargeDialogRisingFromBeyondTheEdgeKeepsItsPicture) {
    LargeDialog large(player);
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    page->setActive(false);
    window.countFilledPixels(true);
    const int64_t screen = int64_t{360} * 640;
    // Once its picture is drawn, over the first few frames, each frame draws that picture where it now stands, while
    // its lower part is still beyond the edge: its forty layers drawn again would be many screens.
    int shownFrom = -1;
    for (int step = 0; step < 12; ++step) {
        large.dialog->setAnchoredPosition({0, -100.f + 10.f * static_cast<float>(step)});
        game.frames();
        window.draw();
        if (shownFrom < 0 && window.lastListWhole()) shownFrom = step;
        if (shownFrom >= 0 && step > shownFrom) {
            EXPECT_TRUE(window.lastListWhole()) << "step " << step;
            EXPECT_LT(window.lastFilledPixels(), 4 * screen) << "step " << step;
        }
    }
    EXPECT_GE(shownFrom, 0);
    EXPECT_LE(shownFrom, 6) << "it is shown while it still rises from beyond the edge";
    EXPECT_TRUE(keptIsAsAWhole(window));
}

// A screen's picture is shown cut to the screen's edges: what changes its reach beyond them, such as the edge of a
// level's floor that still settles beyond the canvas, changes nothing on the screen nor under a shade over it, and
// nothing is drawn again.
TEST_F(ControlsTest, WhatMovesBeyondTheScreensEdgeInAScreensPictureDrawsNothingUnderItsShade) {
    const Ref<Node> stage = stageInWindow(360, 640, {0.2f, 0.5f, 0.8f, 1});
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no screen's picture";
    const Ref<Node> floor = box("floor", stage, {0.5f, 0.4f, 0.3f, 1});
    floor->setMovesWhole(true);
    // A strip along its left side, wholly beyond the canvas's left edge.
    const Ref<Node> edge = box("edge", floor, {0.9f, 0.3f, 0.2f, 1}, Vec2(40, 1280));
    edge->setLocalPosition({-400, 0});
    box("shade", stage, {0, 0, 0, 0.5f});
    drawUntilSettled();
    window.countFilledPixels(true);
    for (int step = 1; step <= 3; ++step) {
        edge->setLocalPosition({-400 + 5.f * static_cast<float>(step), 0});
        game.frames();
        window.draw();
        EXPECT_TRUE(window.lastListWhole()) << "step " << step;
        // At most the screen copied shaded once, not the scene under the shade drawn again with it.
        EXPECT_LT(window.lastFilledPixels(), 2 * 360 * 640) << "step " << step;
    }
    EXPECT_TRUE(keptIsAsAWhole(window));
    window.countFilledPixels(false);
    stage->destroy();
}

// A dialog's picture that reaches beyond the screen's sides and lower edge is shown cut to them, its corners where the
// shade's lie: as the shade darkens, only what the dialog leaves of the screen is drawn again, the dialog's picture
// staying as it was, not drawn again whole with all that lies under it.
TEST_F(ControlsTest, AShadeThatDarkensUnderADialogCutToTheScreensEdgesDrawsOnlyBesideTheDialog) {
    const Ref<Node> stage = stageInWindow(360, 640, {0.2f, 0.5f, 0.8f, 1});
    Window& window = player.window();
    const Ref<Node> shade = box("shade", stage, {0.1f, 0.1f, 0.1f, 0.2f});
    const Ref<Node> dialog = box("dialog", stage, {1, 0.97f, 0.9f, 1});
    dialog->setMovesWhole(true);
    // 100 points below the screen's top, and 20 beyond each of its other edges.
    dialog->setSizeDelta({40, -60});
    dialog->setLocalPosition({0, -80});
    drawUntilSettled();
    window.countFilledPixels(true);
    for (int step = 1; step <= 4; ++step) {
        drawWithShade(shade, 0.2f + 0.1f * static_cast<float>(step));
        EXPECT_TRUE(window.lastListWhole()) << "step " << step;
        // The band above the dialog, its scene and its shade: some 72 thousand pixels.
        EXPECT_LT(window.lastFilledPixels(), 360 * 640 / 4) << "step " << step;
    }
    EXPECT_TRUE(keptIsAsAWhole(window));
    window.countFilledPixels(false);
    stage->destroy();
}

// A dialog opened over another leaves the one below as the picture that it is kept as: the frame in which the new one
// comes does not draw the other's pieces again, and once the new one goes, the other is shown at once, without a new
// picture of it being drawn over a few frames.
TEST_F(ControlsTest, ADialogUnderAnotherKeepsItsPicture) {
    LargeDialog large(player);
    Window& window = player.window();
    page->setActive(false);
    window.countFilledPixels(true);
    for (int frame = 0; frame < 10 && !window.lastListWhole(); ++frame) {
        game.frames();
        window.draw();
    }
    ASSERT_TRUE(window.lastListWhole());
    const Ref<Node> shade = box("shade", large.stage, {0.1f, 0.1f, 0.1f, 0.3f});
    const Ref<Node> dialog = box("small dialog", large.stage, {1, 0.97f, 0.9f, 1}, Vec2(120, 80));
    dialog->setMovesWhole(true);
    game.frames();
    window.draw();
    const int64_t screen = int64_t{360} * 640;
    // The scene below the new shade is drawn again, with the other dialog's picture; its forty layers would be more.
    EXPECT_LT(window.lastFilledPixels(), 6 * screen);
    EXPECT_TRUE(keptIsAsAWhole(window));
    shade->destroy();
    dialog->destroy();
    game.frames();
    window.draw();
    EXPECT_TRUE(window.lastListWhole()) << "the dialog below is shown in the frame in which the other goes";
    EXPECT_LT(window.lastFilledPixels(), 6 * screen);
    EXPECT_TRUE(keptIsAsAWhole(window));
}

// As a shade comes over the scene, what the screen showed is kept under it as it stood, neither turned over nor moved,
// and is drawn shaded in one pass while the shade darkens.
TEST_F(ControlsTest, AShadeThatComesKeepsTheSceneUnderItAsItWasShown) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.dialogSize = Vec2(120, 80)});
    Window& window = player.window();
    made.shade->setActive(false);
    made.dialog->setActive(false);
    made.dialog->setMovesWhole(true);
    // On whole pixels: an edge through the middle of pixels is filled on one side or the other of it as the picture is
    // drawn into is upright or not.
    box("mark", made.below, {0.9f, 0.2f, 0.1f, 1}, Vec2(100, 60))->setAnchoredPosition({-100, 230});
    for (int frame = 0; frame < 10 && !window.lastListWhole(); ++frame) {
        game.frames();
        window.draw();
    }
    game.frames();
    window.draw();
    made.shade->setActive(true);
    made.dialog->setActive(true);
    // Drawing anew would draw what is under the shade anew too: only the last frame is compared. As the shade darkens,
    // each frame draws what lies under it once, shaded as it is drawn, and the dialog over it. What the screen showed
    // is copied on the graphics card, not read back.
    window.countFilledPixels(true);
    const int64_t screen = int64_t{360} * 640;
    for (int frame = 0; frame < 3; ++frame) {
        made.shade->setAlpha(0.3f + 0.2f * static_cast<float>(frame));
        game.frames();
        window.draw();
        // The software renderer reads the screen back, and cannot blend a picture shaded.
        if (window.keepsWholePictures()) {
            EXPECT_EQ(window.lastReadBackPixels(), 0) << "frame " << frame;
        }
        if (frame > 0 && window.keepsWholePictures()) {
            EXPECT_LT(window.lastFilledPixels(), screen * 3 / 2) << "frame " << frame;
        }
    }
    EXPECT_TRUE(keptIsAsAWhole(window));
    made.stage->destroy();
}

// A shade that begins to fade in from nothing covers the canvas from its first frame on: what is shown over it then,
// such as rays turning behind a dialog, is drawn over the scene kept under the shade, not onto the scene itself, so
// that the next frame need not draw the scene again where they were. Without, that frame drew the scene there anew.
TEST_F(ControlsTest, AShadeThatComesClearCoversTheSceneFromItsFirstFrame) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.dialog = 0.5f, .dialogSize = Vec2(600, 1000)});
    Window& window = player.window();
    // Layers that a shape drawn over them does not hide, as a board's are.
    for (int layer = 0; layer < 3; ++layer) box("layer", made.below, {0.8f, 0.6f, 0.3f, 0.5f})->setSiblingIndex(0);
    made.shade->setDrawnWhenClear(true);
    settleWithoutTheDialog(made);
    window.countFilledPixels(true);
    made.shade->setAlpha(0);
    made.shade->setActive(true);
    made.dialog->setActive(true);
    game.frames();
    window.draw();
    made.shade->setAlpha(0.3f);
    game.frames();
    window.draw();
    // The scene kept shaded over all of the screen, and the dialog: the scene's layers are not drawn. The software
    // renderer, which cannot blend a picture shaded, copies the scene kept and blends the shade over it.
    const int64_t screen = int64_t{360} * 640;
    EXPECT_LT(window.lastFilledPixels(), screen * (window.keepsWholePictures() ? 2 : 3));
    EXPECT_TRUE(keptIsAsAWhole(window));
    made.stage->destroy();
}

// A shade that comes clear shows the screen as it was: the frame in which it comes draws the dialog over it, and what
// changed under it meanwhile, but neither fills the screen with the clear shade nor draws all that lies under it anew.
TEST_F(ControlsTest, AShadeThatComesClearLeavesTheScreenAsItWas) {
    for (const bool sceneChanges : {false, true}) {
        SCOPED_TRACE(sceneChanges ? "the scene changing under it" : "the scene at rest");
        const ShadedStage made = shadedDialogInWindow(360, 640, {.dialogSize = Vec2(200, 160)});
        Window& window = player.window();
        const Ref<Node> mark = box("mark", made.below, {0.9f, 0.3f, 0.2f, 1}, Vec2(60, 40));
        made.shade->setDrawnWhenClear(true);
        settleWithoutTheDialog(made);
        window.countFilledPixels(true);
        if (sceneChanges) mark->get<Box>()->setColor({0.2f, 0.9f, 0.3f, 1});
        made.shade->setAlpha(0);
        made.shade->setActive(true);
        made.dialog->setActive(true);
        game.frames();
        window.draw();
        // The dialog's 200 by 160 points and the mark's 60 by 40, a half of them each way, drawn once or twice.
        if (window.keepsWholePictures()) {
            EXPECT_LT(window.lastFilledPixels(), 2 * (int64_t{100} * 80 + int64_t{30} * 20) + 4000);
        }
        EXPECT_TRUE(keptIsAsAWhole(window));
        made.stage->destroy();
    }
}

// What comes over a shade with a dialog beside it, such as rays that turn behind the dialog, is counted in the frame
// in which the shade comes, with the shade, before that frame draws any of the dialog's picture: drawn there beside
// rays over most of the screen, the picture made that frame fill more than a rising frame's budget. It shows a frame
// or two later, each frame as a whole draw would draw it.
TEST_F(ControlsTest, RaysThatComeWithAShadeLeaveTheDialogsPictureToTheFramesAfterTheTap) {
    const ShadedStage made = phoneStageUnderAFaintShade();
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    box("rays", made.stage, {1, 0.9f, 0.5f, 0.2f}, Vec2(680, 1240));
    const Ref<Node> upper = box("upper dialog", made.stage, {1, 0.97f, 0.9f, 1}, Vec2(560, 800));
    box("layer", upper, {0.9f, 0.3f, 0.2f, 0.3f});
    upper->setMovesWhole(true);
    window.countFilledPixels(true);
    expectTheTapsFrameToLeaveTheDialogForLater();
    for (int frame = 1; frame < 4 && !window.lastListWhole(); ++frame) {
        game.frames();
        window.draw();
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), 4)) << "frame " << frame;
    }
    EXPECT_TRUE(window.lastListWhole()) << "shown within its fourth frame";
    window.countFilledPixels(false);
    made.stage->destroy();
}

// The texture that keeps what lies under a shade is made between the frames while nothing covers the screen, so that
// the frame of the tap that brings a shade makes none, and again once the shade has gone.
TEST_F(ControlsTest, AShadeThatComesFindsTheTextureForTheSceneUnderItMadeAhead) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.shade = 0.5f, .dialogSize = Vec2(120, 80)});
    settleWithoutTheDialog(made);
    for (int opening = 0; opening < 2; ++opening) {
        const int64_t madeAtRest = targetTexturesMade();
        workBetweenFrames();
        EXPECT_EQ(targetTexturesMade(), madeAtRest + 1) << "between the frames at rest, opening " << opening;
        expectTheDialogOpensAndClosesOnTexturesMadeAhead(made, opening);
    }
    made.stage->destroy();
}

// The texture for the picture of a dialog as large as the screen, such as the store's panel, is made between the
// frames while no dialog shows, so that the frame of the tap that opens one makes none; the one that the dialog's
// picture held serves the next once the dialog has gone. So it is for one that reaches past both sides of the screen,
// such as the wishing pool, whose picture takes the room beside the screen too.
TEST_F(ControlsTest, ADialogAsLargeAsTheScreenFindsTheTextureForItsPictureMadeAhead) {
    for (const Vec2 size : {Vec2(780, 1100), Vec2(704, 1248)}) {
        SCOPED_TRACE(fmt::format("a dialog of {} by {}", size.x, size.y));
        const ShadedStage made = shadedDialogInWindow(360, 640, {.shade = 0.5f, .dialogSize = size});
        Window& window = player.window();
        if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
        made.dialog->setMovesWhole(true);
        settleWithoutTheDialog(made);
        for (int opening = 0; opening < 2; ++opening) {
            // The texture for what lies under the shade, and the dialog's.
            drawFramesWithTimeAhead(3);
            expectTheDialogOpensAndClosesOnTexturesMadeAhead(made, opening);
        }
        made.stage->destroy();
    }
}

// So too, while a dialog shows, for the picture of a dialog opened over it that is not much smaller than the screen,
// such as a role's story opened from the list of its stories: it takes the texture made ahead for the screen's size
// class, larger than its own, and shows in it as a whole draw would.
TEST_F(ControlsTest, ADialogOpenedOverAnotherFindsTheTextureForItsPictureMadeAhead) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.shade = 0.5f, .dialogSize = Vec2(600, 1100)});
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    made.dialog->setMovesWhole(true);
    drawUntilSettled();
    // The textures for what lies under the next shade, and for the next dialog's picture.
    drawFramesWithTimeAhead(4);
    const Ref<Node> upperShade = box("upper shade", made.stage, {0.1f, 0.1f, 0.1f, 0.4f});
    const Ref<Node> upper = box("upper dialog", made.stage, {0.9f, 0.3f, 0.2f, 1}, Vec2(680, 1000));
    upper->setMovesWhole(true);
    const int64_t madeBefore = targetTexturesMade();
    game.frames();
    window.draw();
    EXPECT_EQ(targetTexturesMade(), madeBefore) << "the frame in which the upper dialog comes";
    EXPECT_TRUE(keptIsAsAWhole(window));
    for (int frame = 0; frame < 3 && !window.lastListWhole(); ++frame) {
        game.frames();
        window.draw();
    }
    EXPECT_TRUE(window.lastListWhole());
    EXPECT_TRUE(keptIsAsAWhole(window)) << "the upper dialog shown";
    upper->setAnchoredPosition({0, 40});
    game.frames();
    window.draw();
    EXPECT_TRUE(keptIsAsAWhole(window)) << "the upper dialog moved";
    made.stage->destroy();
}

// A dialog that opens in the frame in which another goes, as the next of the queued dialogs does once one has closed,
// takes the texture that the picture of the one gone held, where none was made ahead for it: the frame of its coming
// makes none, and each frame shows what a whole draw shows. So too once it has gone in turn, for the one after it.
TEST_F(ControlsTest, ADialogThatOpensAsAnotherGoesTakesTheTextureOfItsPicture) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.shade = 0.5f, .dialogSize = Vec2(400, 500)});
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    made.dialog->setMovesWhole(true);
    drawUntilSettled();
    Ref<Node> gone = made.dialog;
    for (int next = 0; next < 2; ++next) {
        // Moved over its settled shade, the dialog has what lies under the shade kept shaded, whose texture that frame
        // makes.
        gone->setAnchoredPosition({0, 20});
        game.frames();
        window.draw();
        gone->destroy();
        const Ref<Node> coming = box("next dialog", made.stage, {0.9f, 0.3f, 0.2f, 1}, Vec2(380, 520));
        coming->setMovesWhole(true);
        const int64_t madeBefore = targetTexturesMade();
        game.frames();
        window.draw();
        EXPECT_EQ(targetTexturesMade(), madeBefore) << "the frame in which dialog " << next << " comes";
        EXPECT_TRUE(keptIsAsAWhole(window)) << "dialog " << next;
        drawUntilSettled();
        EXPECT_TRUE(keptIsAsAWhole(window)) << "dialog " << next << " settled";
        gone = coming;
    }
    made.stage->destroy();
}

// A dialog opened over one that still rises, such as a role's story tapped as the list of its stories settles: the
// frame of the tap also draws what now lies under the new shade where the lower dialog moved, and the shade over all
// of the screen, so that it draws less of the new picture, leaving it to the frames after it, and fills no more than a
// rising frame and that shade. Without, it drew as much of the picture as the next frame did beside showing it.
TEST_F(ControlsTest, ADialogOpenedOverOneThatStillRisesLeavesMoreOfItsPictureToTheFramesAfterTheTap) {
    const ShadedStage made = shadedDialogInWindow(720, 1280, {.shade = 0.2f, .dialogSize = Vec2(600, 800)});
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    made.dialog->setMovesWhole(true);
    drawUntilSettled();
    window.countFilledPixels(true);
    int step = 0;
    const auto rise = [&] {
        made.dialog->setAnchoredPosition({0, -60.f + 3.f * static_cast<float>(step)});
        made.shade->get<Box>()->setColor({0.1f, 0.1f, 0.1f, 0.2f + 0.02f * static_cast<float>(step++)});
        game.frames();
        window.draw();
        return window.lastFilledPixels();
    };
    for (int frame = 0; frame < 4; ++frame) rise();
    box("upper shade", made.stage, {0.1f, 0.1f, 0.1f, 0.05f});
    const Ref<Node> upper = box("upper dialog", made.stage, {1, 0.97f, 0.9f, 1}, Vec2(640, 1100));
    for (int layer = 0; layer < 3; ++layer) box("layer", upper, {0.9f, 0.3f, 0.2f, 0.3f});
    upper->setMovesWhole(true);
    const int64_t screen = int64_t{720} * 1280;
    // Faint layers blended into the dialog's picture round a few shades apart from the same layers blended in turn.
    constexpr int blending = 4;
    EXPECT_LE(rise(), 2'200'000 + screen) << "the tap's frame";
    EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), blending)) << "the tap's frame";
    for (int frame = 1; frame < 6 && !window.lastListWhole(); ++frame) {
        rise();
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), blending)) << "frame " << frame;
    }
    EXPECT_TRUE(window.lastListWhole()) << "shown";
    EXPECT_TRUE(keptIsAsAWhole(window, blending)) << "shown";
    window.countFilledPixels(false);
    made.stage->destroy();
}

// A dialog of many layers opened by itself over a screen whose backdrop covers it, as from the home screen: only the
// frame in which its shade comes leaves the more of its picture for the frames after it, not every frame until what
// lies under that shade is kept, so that it shows in its third frame, as it did before a dialog opened over a rising
// one was told apart. Each frame shows what a whole draw shows.
TEST_F(ControlsTest, ADialogOpenedByItselfIsNotHeldBackAsIfOpenedOverARisingOne) {
    const ShadedStage made = shadedDialogInWindow(720, 1280, {.shade = 0.05f, .dialogSize = Vec2(640, 1100)});
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    for (int layer = 0; layer < 3; ++layer) box("layer", made.dialog, {0.9f, 0.3f, 0.2f, 0.3f});
    made.dialog->setMovesWhole(true);
    made.shade->setActive(false);
    made.dialog->setActive(false);
    drawUntilSettled();
    made.shade->setActive(true);
    made.dialog->setActive(true);
    constexpr int blending = 4;
    int frames = 0;
    while (frames < 8) {
        made.dialog->setAnchoredPosition({0, -60.f + 3.f * static_cast<float>(frames)});
        made.shade->get<Box>()->setColor({0.1f, 0.1f, 0.1f, 0.05f + 0.02f * static_cast<float>(frames++)});
        game.frames();
        window.draw();
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), blending)) << "frame " << frames;
        if (window.lastListWhole()) break;
    }
    EXPECT_LE(frames, 3);
    made.stage->destroy();
}

// As a dialog is opened over one that still rises, what lies under the new shade is copied from the screen only where
// the frame does not draw it anew: over a dialog that rises over half of the screen, all of it is drawn anew with the
// shade under it, and nothing is copied; over a smaller one, which changes little of it, all of it is copied before
// anything else of the frame is drawn, so that the copy waits for nothing. Each frame is as a whole draw would draw it.
TEST_F(ControlsTest, ADialogOpenedOverOneThatStillRisesCopiesTheScreenOnlyWhereWhatLiesUnderItsShadeStays) {
    struct Case {
        std::string name;
        Vec2 lowerSize;
        bool copiesAny;
    };
    for (const auto& [name, lowerSize, copiesAny] :
         {Case{"over half of the screen", Vec2(600, 900), false}, Case{"over less", Vec2(300, 300), true}}) {
        const ShadedStage made = shadedDialogInWindow(720, 1280, {.shade = 0.2f, .dialogSize = lowerSize});
        Window& window = player.window();
        if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
        made.dialog->setMovesWhole(true);
        drawUntilSettled();
        int step = 0;
        const auto rise = [&] {
            made.dialog->setAnchoredPosition({0, -60.f + 3.f * static_cast<float>(step)});
            made.dialog->setAlpha(0.8f + 0.02f * static_cast<float>(step++));
            game.frames();
            window.draw();
        };
        for (int frame = 0; frame < 4; ++frame) rise();
        box("upper shade", made.stage, {0.1f, 0.1f, 0.1f, 0.05f});
        box("upper dialog", made.stage, {1, 0.97f, 0.9f, 1}, Vec2(640, 1100))->setMovesWhole(true);
        rise();
        const int64_t screen = int64_t{720} * 1280;
        if (copiesAny) {
            EXPECT_EQ(window.lastCopiedFromScreenPixels(), screen) << name;
            EXPECT_EQ(window.lastFilledBeforeScreenCopy(), 0) << name;
        } else {
            EXPECT_EQ(window.lastCopiedFromScreenPixels(), 0) << name;
        }
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), 4)) << name << ", the tap's frame";
        for (int frame = 0; frame < 6; ++frame) rise();
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), 4)) << name << ", the frames after it";
        made.stage->destroy();
    }
}

// The frame of the tap that opens a dialog whose pictures are at hand draws a band of its picture and copies what the
// screen shows for what lies under its shade: the copy comes first, while the screen still shows the frame before,
// whole, so that it waits for nothing that the frame gave the rasteriser, over the scene as over a dialog at rest.
// Each frame is as a whole draw would draw it.
TEST_F(ControlsTest, TheScreenIsCopiedForWhatLiesUnderAComingShadeBeforeTheDialogsPictureIsDrawn) {
    for (const bool overADialog : {false, true}) {
        const std::string name = overADialog ? "over a dialog at rest" : "over the scene";
        const ShadedStage made = shadedDialogInWindow(720, 1280, {.shade = 0.2f, .dialogSize = Vec2(300, 300)});
        Window& window = player.window();
        if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
        made.dialog->setMovesWhole(true);
        made.shade->setActive(overADialog);
        made.dialog->setActive(overADialog);
        drawUntilSettled();
        box("upper shade", made.stage, {0.1f, 0.1f, 0.1f, 0.05f});
        const Ref<Node> upper = box("upper dialog", made.stage, {1, 0.97f, 0.9f, 1}, Vec2(480, 600));
        box("layer", upper, {0.9f, 0.3f, 0.2f, 0.3f});
        upper->setMovesWhole(true);
        const int64_t picturedBefore = window.newPicturePixels();
        game.frames();
        window.draw();
        EXPECT_GT(window.newPicturePixels(), picturedBefore) << name << ": the tap's frame draws the dialog's picture";
        EXPECT_EQ(window.lastCopiedFromScreenPixels(), int64_t{720} * 1280) << name;
        EXPECT_EQ(window.lastFilledBeforeScreenCopy(), 0) << name;
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), 4)) << name << ", the tap's frame";
        for (int frame = 0; frame < 6; ++frame) {
            game.frames();
            window.draw();
        }
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), 4)) << name << ", the frames after it";
        made.stage->destroy();
    }
}

// A dialog opened over the scene with its pictures at hand, too large for the frame of its tap to draw whole beside the
// copy of the screen and the shade: with no time between the frames, that frame draws as much of its picture as leaves
// the next within a rising frame's budget, once the rest of it is drawn, and the next draws what is left and shows it,
// neither filling more than that budget. The tap's frame drew none of it, and it showed a frame later. Each frame is
// as a whole draw would draw it.
TEST_F(ControlsTest, ADialogTooLargeForTheFrameOfItsTapIsSpreadOverThatFrameAndTheNext) {
    const ShadedStage made = phoneStageUnderAFaintShade();
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    const Ref<Node> upper = box("upper dialog", made.stage, {1, 0.97f, 0.9f, 1}, Vec2(560, 900));
    for (int layer = 0; layer < 2; ++layer) box("layer", upper, {0.9f, 0.3f, 0.2f, 0.3f});
    upper->setMovesWhole(true);
    window.countFilledPixels(true);
    const int64_t picturedBefore = window.newPicturePixels();
    expectTheTapsFrameToLeaveTheDialogForLater();
    EXPECT_GT(window.newPicturePixels(), picturedBefore) << "a band of its picture in the tap's frame";
    game.frames();
    window.draw();
    EXPECT_TRUE(window.lastListWhole()) << "shown whole in its second frame";
    EXPECT_LE(window.lastFilledPixels(), risingFramePixels) << "the second frame";
    EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), 4)) << "the second frame";
    window.countFilledPixels(false);
    made.stage->destroy();
}

// A dialog that opens over a shade that lies there already, drawn again as it was, as one that comes in the frame in
// which another goes over the same shade, has its picture drawn in the frame of its tap as one that brings its shade
// has: as much of it as leaves the next frame within a rising frame's budget. It was drawn there as far as the shade
// left room, beside the tap's set-up, which weighs more than the picture. Each frame is as a whole draw would draw it.
TEST_F(ControlsTest, ADialogOverAShadeThatLiesThereAlreadyIsDrawnInItsTapsFrameAsOneThatBringsItsShade) {
    const ShadedStage made = phoneStageForALargeDialog();
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    const auto largeDialog = [&] {
        const Ref<Node> dialog = box("large dialog", made.stage, {1, 0.97f, 0.9f, 1}, Vec2(560, 900));
        for (int layer = 0; layer < 2; ++layer) box("layer", dialog, {0.9f, 0.3f, 0.2f, 0.3f});
        dialog->setMovesWhole(true);
        dialog->setActive(false);
        return dialog;
    };
    const Ref<Node> bringing = largeDialog();
    const Ref<Node> taking = largeDialog();
    settleWithoutTheDialog(made);
    window.countFilledPixels(true);
    constexpr int blending = 4;
    // The pixels of its picture that the frame of its tap drew, once whatever goes in that frame has gone.
    const auto tapsFrame = [&](const Ref<Node>& dialog, const Ref<Node>& going) {
        const int64_t picturedBefore = window.newPicturePixels();
        if (going) going->setActive(false);
        made.shade->setActive(true);
        dialog->setActive(true);
        game.frames();
        window.draw();
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), blending)) << "the tap's frame";
        return window.newPicturePixels() - picturedBefore;
    };
    const int64_t withItsShade = tapsFrame(bringing, nullptr);
    drawUntilSettled();
    bringing->setActive(false);
    made.shade->setActive(false);
    drawUntilSettled();
    made.shade->setActive(true);
    made.dialog->setActive(true);
    drawUntilSettled();
    const int64_t overTheShade = tapsFrame(taking, made.dialog);
    EXPECT_LE(overTheShade, withItsShade) << "of its picture in the tap's frame";
    game.frames();
    window.draw();
    EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing(), blending)) << "the second frame";
    window.countFilledPixels(false);
    made.stage->destroy();
}

// Two dialogs that rise together, each over its shade, over a scene of many layers: what lies under the lower shade is
// kept as it is while both shades darken, and what lies between the shades is drawn over it, each frame as a whole draw
// would draw it; as the upper dialog and its shade go, the lower one is shown at once.
TEST_F(ControlsTest, TwoDialogsRisingTogetherLeaveTheSceneUnderThemAsItIs) {
    const Ref<Node> stage = stageOfManyLayers();
    Window& window = player.window();
    // Each step darkens the shades by more than the least change that is drawn at once.
    const Ref<Node> lowerShade = box("lower shade", stage, {0.1f, 0.1f, 0.1f, 0.5f});
    const Ref<Node> lower = box("lower dialog", stage, {1, 0.97f, 0.9f, 1}, Vec2(300, 400));
    lower->setMovesWhole(true);
    const Ref<Node> upperShade = box("upper shade", stage, {0.1f, 0.1f, 0.1f, 0.5f});
    const Ref<Node> upper = box("upper dialog", stage, {0.9f, 0.3f, 0.2f, 1}, Vec2(200, 100));
    upper->setMovesWhole(true);
    window.countFilledPixels(true);
    const int64_t screen = int64_t{360} * 640;
    for (int step = 0; step < 6; ++step) {
        lowerShade->setAlpha(0.2f + 0.1f * static_cast<float>(step));
        upperShade->setAlpha(0.2f + 0.1f * static_cast<float>(step));
        lower->setAnchoredPosition({0, -60.f + 10.f * static_cast<float>(step)});
        upper->setAnchoredPosition({0, -30.f + 5.f * static_cast<float>(step)});
        game.frames();
        window.draw();
        // Once the dialogs' pictures are drawn, the scene's forty layers would be many screens more.
        if (step >= 2) {
            EXPECT_LT(window.lastFilledPixels(), 8 * screen) << "step " << step;
        }
        EXPECT_TRUE(keptIsAsAWhole(window)) << "step " << step;
    }
    upperShade->destroy();
    upper->destroy();
    game.frames();
    window.draw();
    EXPECT_LT(window.lastFilledPixels(), 8 * screen) << "the upper dialog gone";
    EXPECT_TRUE(keptIsAsAWhole(window));
    stage->destroy();
}

// As a dialog rises over a shade that has settled, what lies under the shade is kept shaded too, and each frame copies
// it where the dialog was and is and draws the dialog over it, not the picture and the shade over it in turn; each
// frame is as a whole draw would draw it.
TEST_F(ControlsTest, ADialogRisingOverASettledShadeDrawsOnlyWhereItWasAndIs) {
    // Short of the canvas's edges, so that none of them covers it.
    const Ref<Node> stage = stageOfManyLayers(Vec2(340, 620));
    Window& window = player.window();
    box("shade", stage, {0.1f, 0.1f, 0.1f, 0.5f});
    const Ref<Node> dialog = box("dialog", stage, {1, 0.97f, 0.9f, 1}, Vec2(200, 160));
    dialog->setMovesWhole(true);
    const auto rise = [&](int step) {
        dialog->setAnchoredPosition({0, -80.f + 6.f * static_cast<float>(step)});
        dialog->setAlpha(0.3f + 0.05f * static_cast<float>(step));
        game.frames();
        window.draw();
    };
    for (int step = 0; step < 4; ++step) rise(step);
    ASSERT_TRUE(window.lastListWhole());
    window.countFilledPixels(true);
    int64_t filled = 0;
    constexpr int steps = 12;
    for (int step = 4; step < 4 + steps; ++step) {
        rise(step);
        filled += window.lastFilledPixels();
    }
    EXPECT_TRUE(keptIsAsAWhole(window));
    // Copying the picture and drawing the shade over it where the dialog was and is, and the dialog, would fill more
    // than three times the dialog's pixels, a half of its 200 by 160 each way. The software renderer, which cannot
    // blend a picture shaded, does just that: three layers of the dialog and the strip of 3 pixels that it rose, each
    // a pixel wider all round for their smoothed edges, and not the scene's forty layers under the shade.
    if (window.keepsWholePictures()) {
        EXPECT_LT(filled, steps * 3 * int64_t{100} * 80);
    } else {
        EXPECT_LT(filled, steps * 3 * int64_t{102} * 85);
    }
    stage->destroy();
}

// Where what changes over a shade covers most of the screen, such as rays that turn behind a dialog, the frames in
// which the shade settles and after it cost no more than those in which it darkened: drawing the scene shaded at once
// under what changes is not traded for shading all of it into a picture of its own and copying most of it again.
// Each frame is as a whole draw would draw it.
TEST_F(ControlsTest, AShadeThatSettlesUnderWhatChangesOverMostOfTheScreenCostsNoMoreThanWhileItDarkened) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.dialogSize = Vec2(120, 80)});
    Window& window = player.window();
    // Short of the canvas's edges, so that it does not cover it as a shade does.
    const Ref<Box> rays = box("rays", made.stage, {1, 0.9f, 0.5f, 0.2f}, Vec2(680, 1240))->get<Box>();
    drawUntilSettled();
    window.countFilledPixels(true);
    int64_t darkening = 0;
    for (int frame = 0; frame < 8; ++frame) {
        rays->setColor({1, 0.9f, 0.5f, 0.2f + 0.05f * static_cast<float>(frame)});
        if (frame < 3) made.shade->setAlpha(0.4f + 0.1f * static_cast<float>(frame));
        game.frames();
        window.draw();
        if (frame == 2) darkening = window.lastFilledPixels();
        if (frame > 2) {
            EXPECT_LE(window.lastFilledPixels(), darkening) << "frame " << frame;
        }
        EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing())) << "frame " << frame;
    }
    made.stage->destroy();
}

// Once a shade has stood still and something over it changes, what lies under it is kept shaded: what breathes over
// it, such as the glow behind a guide's targets, is drawn over that alone, not over the scene and the shade again.
// Where only the scene under the shade changes, the kept picture is left stale there and the shade drawn again, and it
// is shaded anew where something over the shade comes to change there too. Each frame is what a whole draw makes of
// it, and so is each frame in which the shade itself changes again.
// While a shade darkens, the texture for the scene kept shaded under it is made between the frames, so that the frame
// in which the shade settles under a dialog that still moves makes none, and shows what a whole draw shows.
TEST_F(ControlsTest, TheSceneKeptShadedHasItsTextureMadeBetweenTheFramesAsTheShadeDarkens) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.shade = 0.1f, .dialogSize = Vec2(120, 80)});
    Window& window = player.window();
    drawUntilSettled();
    for (int frame = 0; frame < 4; ++frame) {
        made.shade->setAlpha(0.4f + 0.2f * static_cast<float>(frame));
        made.dialog->setAnchoredPosition({0, -10.f * static_cast<float>(frame)});
        drawFrameThenWorkAhead();
    }
    const int64_t madeBefore = targetTexturesMade();
    made.dialog->setAnchoredPosition({0, -45});
    game.frames();
    window.draw();
    EXPECT_EQ(targetTexturesMade(), madeBefore) << "the frame in which the shade settles";
    EXPECT_TRUE(isAlike(window.lastPicture(), window.wholeDrawing()));
    made.stage->destroy();
}

// A dialog whose picture what it holds outgrows, such as a star that bursts beyond its panel, is drawn piece by piece
// in that frame, and the texture of the picture's new size is made between that frame and the next, so that no frame
// makes it; the frames after it show what a whole draw shows.
TEST_F(ControlsTest, ADialogThatOutgrowsItsPictureHasTheLargerTextureMadeBetweenTheFrames) {
    const Ref<Node> stage = stageInWindow(360, 640, {0.2f, 0.5f, 0.8f, 1});
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    const Ref<Node> dialog = box("dialog", stage, {1, 0.97f, 0.9f, 1}, Vec2(200, 160));
    dialog->setMovesWhole(true);
    const Ref<Node> spark = box("spark", dialog, {0.9f, 0.6f, 0.1f, 0.8f}, Vec2(40));
    drawUntilSettled();
    // What the time between frames makes at rest, such as the texture held for the next shade, is made by now.
    drawFramesWithTimeAhead(3);
    const int64_t madeBefore = targetTexturesMade();
    // Far beyond the panel, out of the picture as it was made. A whole draw, such as a screenshot's, would make the
    // texture itself, so the frames are held to one only at the end.
    spark->setAnchoredPosition({0, 280});
    game.frames();
    window.draw();
    EXPECT_EQ(targetTexturesMade(), madeBefore) << "the frame in which it outgrows its picture";
    workBetweenFrames();
    EXPECT_EQ(targetTexturesMade(), madeBefore + 1) << "between the frames";
    for (int frame = 0; frame < 3; ++frame) {
        spark->setAnchoredPosition({0, 280.f + 4.f * static_cast<float>(frame)});
        drawFrameThenWorkAhead();
    }
    EXPECT_EQ(targetTexturesMade(), madeBefore + 1) << "the frames after it";
    EXPECT_TRUE(keptIsAsAWhole(window));
    stage->destroy();
}

// A dialog opened over one whose shade darkened takes the texture made meanwhile for what lies under its own shade, so
// that the frame of the tap makes none, and it shows what a whole draw shows.
TEST_F(ControlsTest, ADialogOpenedOverAnotherTakesTheTextureMadeAheadForWhatLiesUnderItsShade) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.shade = 0.1f, .dialogSize = Vec2(120, 80)});
    Window& window = player.window();
    if (!window.keepsWholePictures())
        GTEST_SKIP() << "the software renderer cannot keep the scene under a shade shaded";
    drawUntilSettled();
    for (int frame = 0; frame < 4; ++frame) {
        made.shade->setAlpha(0.4f + 0.2f * static_cast<float>(frame));
        drawFrameThenWorkAhead();
    }
    expectAnUpperDialogOpensOnTheTextureMadeAhead(made);
}

// So does one opened over a dialog shown for a while, whose shade settled long ago, with the scene under it breathing
// meanwhile: the texture is made between the frames while that dialog shows.
TEST_F(ControlsTest, ADialogOpenedOverOneShownForAWhileFindsTheTextureForWhatLiesUnderItsShadeMadeAhead) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.shade = 0.5f, .dialogSize = Vec2(120, 80)});
    drawUntilSettled();
    for (int frame = 0; frame < 40; ++frame) {
        made.below->get<Box>()->setColor({0.2f, 0.5f, frame % 2 == 0 ? 0.8f : 0.6f, 1});
        drawFrameThenWorkAhead();
    }
    expectAnUpperDialogOpensOnTheTextureMadeAhead(made);
}

TEST_F(ControlsTest, WhatBreathesOverAStillShadeIsDrawnOverTheSceneKeptShaded) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.dialogSize = Vec2(120, 80)});
    Window& window = player.window();
    if (!window.keepsWholePictures())
        GTEST_SKIP() << "the software renderer cannot keep the scene under a shade shaded";
    const Ref<Node> mark = box("mark", made.below, {0.9f, 0.2f, 0.1f, 1}, Vec2(100, 60));
    mark->setAnchoredPosition({-100, 230});
    const Vec2 glowSize(200, 200);
    const Ref<Node> glow = box("glow", made.stage, {1, 0.95f, 0.7f, 0.6f}, glowSize);
    glow->setAnchoredPosition({60, -200});
    for (int frame = 0; frame < 10; ++frame) {
        game.frames();
        window.draw();
    }
    window.countFilledPixels(true);
    const double perUnit = Viewport::pixelsPerUnit() * Viewport::pixelsPerUnit();
    const double glowPixels = glowSize.x * glowSize.y * perUnit;
    // Where the mark was and is in a step, with the rim that smoothing reaches.
    const double markPixels = 110 * 64 * perUnit;
    const auto breathe = [&](int frame) { glow->setAlpha(frame % 2 == 0 ? 0.6f : 0.9f); };
    const auto moveMark = [&](float by) { mark->setAnchoredPosition(mark->anchoredPosition() + Vec2(by, 0)); };
    struct Change {
        std::string name;
        std::function<void(int)> make;
        // The most pixels that a frame after the first fills, if any.
        double most = 0;
    };
    // The glow and the kept picture under it are drawn where it breathes, where drawing the scene and the shade again
    // would be a third more; where the mark moves under the shade, the scene under the shade is drawn again, its
    // clearing, what is below and the mark, and copied, and the shade drawn over it.
    const std::vector<Change> changes = {
        {"the glow breathing", breathe, 2.5 * glowPixels},
        {"the scene under the shade moving away from the glow as it breathes",
         [&](int frame) {
             breathe(frame);
             moveMark(7);
         },
         2.5 * glowPixels + 5 * markPixels},
        {"the glow breathing over the scene",
         [&](int frame) {
             glow->setAnchoredPosition({-90, 230});
             breathe(frame);
         }},
        {"the scene moving under the glow", [&](int) { moveMark(-9); }},
        {"the glow breathing over where the scene moved", breathe},
        {"the shade darkening", [&](int frame) { made.shade->setAlpha(0.5f + 0.1f * static_cast<float>(frame)); }},
    };
    for (const auto& [name, make, most] : changes) {
        for (int frame = 0; frame < 4; ++frame) {
            make(frame);
            game.frames();
            window.draw();
            if (most > 0 && frame > 0) {
                EXPECT_LT(static_cast<double>(window.lastFilledPixels()), most) << name << ", frame " << frame;
            }
            // Drawn whole apart, which leaves what the window keeps as it was.
            const Bitmap kept = window.lastPicture();
            EXPECT_TRUE(isAlike(kept, window.wholeDrawing())) << name << ", frame " << frame;
        }
    }
    made.stage->destroy();
}

// A dialog under another's shade is what lies under a shade: what breathes in it, such as the glow behind a role's
// portrait in the list of its stories under the story opened over it, steps twice as far before its picture is drawn
// again, as what breathes in the scene under a shade does, and so half as often; once it has stood still for a while,
// the frame is as a whole draw would draw it.
TEST_F(ControlsTest, WhatBreathesInADialogUnderAnothersShadeIsDrawnAsOftenAsWhatBreathesUnderAShade) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.shade = 0.5f, .dialogSize = Vec2(480, 600)});
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    made.dialog->setMovesWhole(true);
    const Ref<Box> glow = box("glow", made.dialog, {1, 0.95f, 0.7f, 0.5f}, Vec2(160, 160))->get<Box>();
    glow->node()->setAnchoredPosition({0, 120});
    box("upper shade", made.stage, {0.1f, 0.1f, 0.1f, 0.4f});
    const Ref<Node> upper = box("upper dialog", made.stage, {1, 1, 1, 1}, Vec2(200, 160));
    upper->setAnchoredPosition({0, -400});
    upper->setMovesWhole(true);
    for (int frame = 0; frame < 20; ++frame) {
        game.frames();
        window.draw();
    }
    window.countFilledPixels(true);
    // Each step is more than what changes too little to be drawn in the open while something moves, and less than
    // twice that.
    constexpr int steps = 12;
    int framesDrawn = 0;
    for (int step = 1; step <= steps; ++step) {
        window.noteInput();
        glow->setColor({1, 0.95f, 0.7f, 0.5f + static_cast<float>(4 * step) / 255});
        game.frames();
        window.draw();
        framesDrawn += window.lastFilledPixels() > 0;
    }
    EXPECT_LE(framesDrawn, steps / 2 + 1);
    for (int frame = 0; frame < 16; ++frame) {
        game.frames();
        window.draw();
    }
    EXPECT_TRUE(keptIsAsAWhole(window));
    window.countFilledPixels(false);
    made.stage->destroy();
}

// As a dialog sinks away once its shade has gone, what lay under the shade stays kept as it was taken, under the dialog
// now: each frame draws that picture and the dialog again where the dialog was and is, not the scene's many layers
// there, and as the dialog goes too, only where it was.
TEST_F(ControlsTest, ADialogSinkingAwayAfterItsShadeLeavesTheSceneUnderItAsItIs) {
    // Short of the canvas's edges, so that none of them covers it.
    const Ref<Node> stage = stageOfManyLayers(Vec2(340, 620));
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    const Ref<Node> shade = box("shade", stage, {0.1f, 0.1f, 0.1f, 0.5f});
    const Ref<Node> dialog = box("dialog", stage, {1, 0.97f, 0.9f, 1}, Vec2(200, 160));
    dialog->setMovesWhole(true);
    for (int frame = 0; frame < 10 && !window.lastListWhole(); ++frame) {
        game.frames();
        window.draw();
    }
    ASSERT_TRUE(window.lastListWhole());
    window.countFilledPixels(true);
    shade->destroy();
    const int64_t dialogArea = int64_t{200} * 160;
    for (int step = 0; step < 5; ++step) {
        dialog->setAnchoredPosition({0, -12.f * static_cast<float>(step)});
        dialog->setAlpha(1 - 0.15f * static_cast<float>(step));
        game.frames();
        window.draw();
        // The frame in which the shade goes draws all of the screen once.
        if (step > 0) {
            EXPECT_LT(window.lastFilledPixels(), 3 * dialogArea) << "step " << step;
        }
        EXPECT_TRUE(keptIsAsAWhole(window)) << "step " << step;
    }
    dialog->destroy();
    for (int frame = 0; frame < 2; ++frame) {
        game.frames();
        window.draw();
        EXPECT_LT(window.lastFilledPixels(), 3 * dialogArea) << "frame " << frame << " after the dialog went";
    }
    EXPECT_TRUE(keptIsAsAWhole(window));
    stage->destroy();
}

// A scene that changes all over as a dialog sinks away once its shade has gone, such as a room that slides under it or
// one that brightens, is drawn onto the screen itself once a frame with the dialog over it, not into what is kept
// under the dialog and copied from there, which filled the screen once more. Each frame is what a whole draw makes of
// it, and so is the frame once the dialog has gone too.
TEST_F(ControlsTest, ASceneThatChangesAllOverUnderADialogSinkingAwayIsDrawnOnceAFrame) {
    const Ref<Node> stage = stageInWindow(360, 640, {0.2f, 0.5f, 0.8f, 1});
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    // Short of the canvas, so that it covers it in no frame as a shade does.
    const Ref<Node> room = box("room", stage, {0.9f, 0.6f, 0.3f, 0.5f}, Vec2(680, 1240));
    const Ref<Node> shade = box("shade", stage, {0.1f, 0.1f, 0.1f, 0.5f});
    const Ref<Node> dialog = box("dialog", stage, {1, 0.97f, 0.9f, 1}, Vec2(200, 160));
    dialog->setMovesWhole(true);
    drawUntilSettled();
    ASSERT_TRUE(window.lastListWhole());
    window.countFilledPixels(true);
    shade->destroy();
    const int64_t screen = int64_t{360} * 640;
    for (int step = 0; step < 5; ++step) {
        room->get<Box>()->setColor({0.9f - 0.1f * static_cast<float>(step), 0.6f, 0.3f, 0.5f});
        dialog->setAnchoredPosition({0, -12.f * static_cast<float>(step)});
        dialog->setAlpha(1 - 0.15f * static_cast<float>(step));
        game.frames();
        window.draw();
        // The scene's two layers and the dialog.
        EXPECT_LT(window.lastFilledPixels(), screen * 5 / 2) << "step " << step;
        EXPECT_TRUE(keptIsAsAWhole(window)) << "step " << step;
    }
    dialog->destroy();
    room->get<Box>()->setColor({0.9f, 0.6f, 0.3f, 0.5f});
    game.frames();
    window.draw();
    EXPECT_TRUE(keptIsAsAWhole(window)) << "the dialog gone";
    stage->destroy();
}

// A dialog and its shade that go at once leave the screen showing the scene again: what changed in it under the
// dialog's panel meanwhile is drawn onto the screen itself, and the rest of the scene copied from what was kept under
// the shade, each pixel once.
TEST_F(ControlsTest, AShadeAndItsDialogGoingAtOnceDrawTheSceneOnceWhereItChanged) {
    const ShadedStage made = shadedDialogInWindow(360, 640, {.shade = 0.5f, .dialogSize = Vec2(240, 400)});
    Window& window = player.window();
    made.dialog->setMovesWhole(true);
    const Ref<Node> mark = box("mark", made.below, {0.9f, 0.2f, 0.1f, 1}, Vec2(200, 300));
    drawUntilSettled();
    ASSERT_TRUE(window.lastListWhole());
    // Under the panel, which hides it, the change is left for when it shows again.
    mark->get<Box>()->setColor({0.1f, 0.7f, 0.2f, 1});
    game.frames();
    window.draw();
    window.countFilledPixels(true);
    made.shade->destroy();
    made.dialog->destroy();
    game.frames();
    window.draw();
    const double screen = 360.0 * 640;
    const double markPixels = 200 * 300 * Viewport::pixelsPerUnit() * Viewport::pixelsPerUnit();
    EXPECT_LT(static_cast<double>(window.lastFilledPixels()), screen + markPixels / 2);
    EXPECT_EQ(window.lastReadBackPixels(), 0);
    EXPECT_TRUE(keptIsAsAWhole(window));
    window.countFilledPixels(false);
    made.stage->destroy();
}

// While a dialog over its settled shade changes over more than half the screen, as one that still fades in does, what
// lies under its shade is shaded whole between two frames and kept so, and each frame copies it where the dialog is
// instead of drawing the shade over all of the screen; a dialog opened over that one draws the picture under its own
// shade so too.
TEST_F(ControlsTest, ADialogThatChangesOverMostOfASettledShadeIsDrawnOverTheSceneKeptShaded) {
    const ShadedStage made = fadingDialogOverMostOfAShade();
    Window& window = player.window();
    if (!window.keepsWholePictures())
        GTEST_SKIP() << "the software renderer cannot keep the scene under a shade shaded";
    drawUntilSettled();
    window.countFilledPixels(true);
    const double perUnit = Viewport::pixelsPerUnit() * Viewport::pixelsPerUnit();
    const double screen = 360.0 * 640, dialogPixels = 480 * 1040 * perUnit, upperPixels = 200 * 200 * perUnit;
    const auto step = [&](int frame) {
        const double filled = fadeOverASettledShade(made, frame);
        workBetweenFrames();
        return filled;
    };
    for (int frame = 0; frame < 4; ++frame) {
        const double filled = step(frame);
        if (frame > 0) {
            EXPECT_LT(filled, screen + dialogPixels / 2) << "frame " << frame;
        }
    }
    const Ref<Node> shade = box("upper shade", made.stage, {0.1f, 0.1f, 0.1f, 0.4f});
    box("upper dialog", made.stage, {1, 1, 1, 1}, Vec2(200, 200))->setMovesWhole(true);
    for (int frame = 0; frame < 4; ++frame) {
        const double filled = step(frame);
        EXPECT_LT(filled, 2 * screen + upperPixels + dialogPixels / 2) << "frame " << frame << " of the dialog above";
    }
    window.countFilledPixels(false);
    made.stage->destroy();
}

// So too where the time between the frames leaves no room for shading it whole, as on a busy machine: a frame that has
// room for it beside the rest shades it whole and copies it where the dialog is, and the frames after it only copy it,
// instead of each drawing the shade over all of the screen; a dialog opened over that one finds it at hand for what
// lies under its own shade. Each frame is as a whole draw would draw it.
TEST_F(ControlsTest, ADialogThatChangesOverMostOfASettledShadeWithNoTimeBetweenTheFramesHasTheSceneShadedInOne) {
    const ShadedStage made = fadingDialogOverMostOfAShade();
    Window& window = player.window();
    if (!window.keepsWholePictures())
        GTEST_SKIP() << "the software renderer cannot keep the scene under a shade shaded";
    made.shade->setAlpha(0.2f);
    drawUntilSettled();
    // The shade darkens with time between the frames, which makes the texture for the scene kept shaded.
    for (int frame = 1; frame <= 4; ++frame) {
        made.shade->setAlpha(0.2f + 0.2f * static_cast<float>(frame));
        game.frames();
        window.draw();
        Ahead::work(Ahead::Clock::now() + std::chrono::milliseconds(16));
    }
    window.countFilledPixels(true);
    const double perUnit = Viewport::pixelsPerUnit() * Viewport::pixelsPerUnit();
    const double screen = 360.0 * 640, dialogPixels = 480 * 1040 * perUnit, upperPixels = 200 * 200 * perUnit;
    const auto step = [&](int frame) { return fadeOverASettledShade(made, frame); };
    // The first frame asks for it to be shaded between the frames, and the next, finding it not done, shades it.
    for (int frame = 0; frame < 2; ++frame) step(frame);
    for (int frame = 2; frame < 6; ++frame) {
        EXPECT_LT(step(frame), screen + dialogPixels / 2) << "frame " << frame;
    }
    const Ref<Node> shade = box("upper shade", made.stage, {0.1f, 0.1f, 0.1f, 0.4f});
    box("upper dialog", made.stage, {1, 1, 1, 1}, Vec2(200, 200))->setMovesWhole(true);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_LT(step(frame), 2 * screen + upperPixels + dialogPixels / 2)
            << "frame " << frame << " of the dialog above";
    }
    window.countFilledPixels(false);
    made.stage->destroy();
}

// A size seen for the first time has the Latin characters and those shown so far drawn ahead, as they would be drawn
// when asked for, once the frame that asked for it is shown: that frame's own glyphs have the picture threads to
// themselves.
TEST_F(ControlsTest, GlyphsOfANewSizeAreDrawnAheadAsTheyWouldBeDrawnWhenAsked) {
    const auto keyOf = [](char32_t code, const GlyphCache::Style& style) {
        return uint64_t{code} << 24 | static_cast<uint64_t>(style.pixelSize) << 8 |
               static_cast<uint64_t>(style.outline);
    };
    GlyphCache cache(PictureWorkers::shared(), keyOf);
    const GlyphCache::Style plain{FontWeight::Heavy, 40, 0}, outlined{FontWeight::Heavy, 52, 3};
    const auto awaitGlyph = [&](char32_t code, const GlyphCache::Style& style) {
        for (int tries = 0; tries < 500 && !cache.find(keyOf(code, style)); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            cache.collect();
        }
        return cache.find(keyOf(code, style));
    };
    cache.asked(U'\u53a8', plain);
    EXPECT_EQ(cache.jobsAhead(), 0u);
    cache.drawAskedAhead();
    EXPECT_GT(cache.jobsAhead(), 0u);
    const auto ahead = awaitGlyph(U'Q', plain);
    ASSERT_TRUE(ahead);
    const Fonts::Glyph asked = Fonts::render(Fonts::order(U'Q', FontWeight::Heavy, 40, 0));
    EXPECT_EQ(ahead->bitmap.bytes, asked.bitmap.bytes);
    EXPECT_EQ(ahead->offset, asked.offset);

    cache.asked(U'x', outlined);
    cache.drawAskedAhead();
    const auto shownBefore = awaitGlyph(U'\u53a8', outlined);
    ASSERT_TRUE(shownBefore);
    EXPECT_EQ(shownBefore->bitmap.bytes, Fonts::render(Fonts::order(U'\u53a8', FontWeight::Heavy, 52, 3)).bitmap.bytes);
}

// A screen whose texts were drawn ahead from its template finds its glyphs ready: faint as it rises, it is complete in
// its first frame, where one drawn with no head start has more new characters than a frame draws.
TEST_F(ControlsTest, AScreenWhoseTextsWereDrawnAheadIsCompleteInItsFirstFrame) {
    page->setActive(false);
    const std::string words =
        "我的店铺限时分奖励房间节日查看换风格获取这个已经完工啦新升级等装修即可得星晨小点厨师礼篮盛宴宝箱自选美味盒";
    const auto screen = [&](int fontSize) {
        return Template::parse(
            fmt::format("<Screen name='Ahead'><Node alpha='0.2'><Text text='{}' fontSize='{}' outline='2' width='600' "
                        "height='400'/></Node></Screen>",
                        words, fontSize));
    };
    EXPECT_FALSE(completeInItsFirstFrame(*screen(31))) << "no head start";

    const TemplatePtr ahead = screen(35);
    Ahead::drawTexts(*ahead);
    letFramesGoOn();
    EXPECT_TRUE(completeInItsFirstFrame(*ahead));
}

// A text whose words are bound as its screen opens, such as a row's name from the tables, has the Latin characters of
// its style drawn ahead from its template, so that its screen is complete in its first frame as well.
TEST_F(ControlsTest, AScreenWhoseTextsAreBoundAsItOpensFindsTheirCharactersDrawnAhead) {
    page->setActive(false);
    const auto screen = [](int fontSize) {
        return Template::parse(
            fmt::format("<Screen name='Ahead'><Node alpha='0.2'><Text fontSize='{}' outline='2' "
                        "width='600' height='400'/></Node></Screen>",
                        fontSize));
    };
    const auto completeOnceBound = [&](const Template& bound) {
        const Ref<Node> made = bound.instantiate();
        made->getInChildren<Text>()->setText("Pack my box with five dozen liquor jugs: 0123456789 QUIZ WHY");
        game.frames();
        player.window().draw();
        const bool complete = player.window().lastListWhole();
        made->destroy();
        return complete;
    };
    EXPECT_FALSE(completeOnceBound(*screen(37))) << "no head start";

    const TemplatePtr ahead = screen(39);
    Ahead::drawTexts(*ahead);
    letFramesGoOn();
    EXPECT_TRUE(completeOnceBound(*ahead));
}

// A screen that rises, faint, over the first frames of a run finds the glyphs of the texts that it writes in the kit's
// styles drawn ahead between those frames, in the time that they left: it is complete in its first frame, which would
// otherwise have more new characters than a frame draws.
class FirstScreenTest : public PlayTest {};

TEST_F(FirstScreenTest, FindsTheGlyphsOfTheKitsStylesDrawnAhead) {
    Window& window = player.window();
    game.startBare();
    if (GlyphCache* const glyphs = GlyphCache::drawing()) {
        for (int tries = 0; tries < 300 && (glyphs->bytesKept() == 0 || glyphs->jobsAhead() > 0); ++tries) {
            drawFramesWithTimeAhead(1);
            glyphs->collect();
        }
    }
    const Ref<Node> made =
        Template::parse(
            "<Screen name='First'><Column alpha='0.2'><Text style='title' text='The quick brown fox'/>"
            "<Text style='caption' text='jumps over'/><Text style='body' text='the lazy dog: 1,240!'/>"
            "</Column></Screen>")
            ->instantiate();
    game.frames();
    window.draw();
    EXPECT_TRUE(window.lastListWhole());
    made->destroy();
}

// The pictures that a screen shows at full strength are prepared onto the atlas's pages ahead, so that it is complete
// in its first frame; those under the part that fades in, such as a dialog's panel, are left to come with it.
TEST_F(ControlsTest, AScreenWhosePicturesWerePreparedAheadIsCompleteInItsFirstFrame) {
    page->setActive(false);
    const auto screen = [](std::string_view holder) {
        const TemplatePtr made = Template::parse(fmt::format(
            "<Screen name='Ahead'><Node name='{}' alpha='0.2'><Image size='120'/></Node></Screen>", holder));
        Bitmap picture(64, 64);
        std::ranges::fill(picture.bytes, 200);
        made->prototype().getInChildren<Image>()->setSprite(Sprite::of(Texture::fromBitmap(std::move(picture))));
        return made;
    };
    EXPECT_FALSE(completeInItsFirstFrame(*screen("rising"))) << "no head start";

    const TemplatePtr prepared = screen("rising"), underPanel = screen("panel");
    for (const TemplatePtr& each : {prepared, underPanel}) Ahead::preparePictures(*each, "panel");
    letFramesGoOn();
    EXPECT_TRUE(completeInItsFirstFrame(*prepared));
    EXPECT_FALSE(completeInItsFirstFrame(*underPanel)) << "left to come with its panel";
}

// Once a quarter of a page has gone to the pictures that single screens show, a picture that several screens show, such
// as the rays behind the offers, is still prepared ahead from the third screen that asks for it; one that a single
// screen shows is not.
TEST_F(ControlsTest, APictureThatSeveralScreensShowIsPreparedAheadWhenTheOthersHaveUsedTheirRoom) {
    page->setActive(false);
    const auto pictureOf = [](int side) {
        Bitmap picture(side, side);
        std::ranges::fill(picture.bytes, 200);
        return Sprite::of(Texture::fromBitmap(std::move(picture)));
    };
    // Drawn larger than they are, so that each goes ahead whole.
    const auto screen = [](const SpritePtr& sprite) {
        const TemplatePtr made = Template::parse(fmt::format(
            "<Screen name='Ahead'><Node alpha='0.2'><Image size='{}'/></Node></Screen>", sprite->nativeSize().x * 4));
        made->prototype().getInChildren<Image>()->setSprite(sprite);
        return made;
    };
    letFramesGoOn();
    // Pictures of more than a quarter of a page together, each shown by one screen.
    for (int large = 0; large < 3; ++large) Ahead::preparePictures(*screen(pictureOf(400)), "panel");
    letFramesGoOn();

    const TemplatePtr alone = screen(pictureOf(300));
    const SpritePtr shared = pictureOf(300);
    std::vector<TemplatePtr> sharing;
    for (int each = 0; each < 3; ++each) sharing.push_back(screen(shared));
    Ahead::preparePictures(*alone, "panel");
    for (const TemplatePtr& each : sharing) Ahead::preparePictures(*each, "panel");
    letFramesGoOn();
    EXPECT_TRUE(completeInItsFirstFrame(*sharing.front()));
    EXPECT_FALSE(completeInItsFirstFrame(*alone)) << "the room of single screens is taken";
}

// Pictures prepared ahead count against their quarter of a page only until they are drawn: a screen refused while the
// pictures of those before it waited undrawn is prepared once those screens have shown, with no screen asking again.
TEST_F(ControlsTest, APictureRefusedAheadIsPreparedOnceThosePreparedBeforeItHaveBeenDrawn) {
    page->setActive(false);
    const auto screen = [](int side) {
        Bitmap picture(side, side);
        std::ranges::fill(picture.bytes, static_cast<uint8_t>(side % 251));
        // Drawn larger than it is, so that it goes ahead whole.
        const TemplatePtr made = Template::parse(
            fmt::format("<Screen name='Ahead'><Node alpha='0.2'><Image size='{}'/></Node></Screen>", side * 4));
        made->prototype().getInChildren<Image>()->setSprite(Sprite::of(Texture::fromBitmap(std::move(picture))));
        return made;
    };
    letFramesGoOn();
    std::vector<TemplatePtr> first;
    for (int large = 0; large < 3; ++large) first.push_back(screen(390 + large));
    const TemplatePtr refused = screen(300), renewed = screen(299);
    for (const TemplatePtr& each : first) Ahead::preparePictures(*each, "panel");
    for (const TemplatePtr& each : {refused, renewed}) Ahead::preparePictures(*each, "panel");
    letFramesGoOn();
    EXPECT_FALSE(completeInItsFirstFrame(*refused)) << "the quarter of a page is taken";
    letFramesGoOn();

    for (const TemplatePtr& each : first) {
        EXPECT_TRUE(completeInItsFirstFrame(*each));
        letFramesGoOn();
    }
    EXPECT_TRUE(completeInItsFirstFrame(*renewed)) << "asked for again once the share came back";
}

// What a rounded box is drawn from comes from the picture threads while the box is faint, a frame or two later, unless
// it was made ahead with the box's screen; at full strength it is drawn at once.
TEST_F(ControlsTest, AFaintBoxIsCompleteInItsFirstFrameOnlyWhenItsShapeWasMadeAhead) {
    page->setActive(false);
    const auto screen = [](float alpha, int radius) {
        return Template::parse(fmt::format(
            "<Screen name='Ahead'><Node alpha='{}'><Box radius='{}' shadow='12' border='3' borderColor='#ffffff' "
            "size='200 120'/></Node></Screen>",
            alpha, radius));
    };
    EXPECT_TRUE(completeInItsFirstFrame(*screen(1, 17))) << "at full strength";

    const Ref<Node> faint = screen(0.2f, 19)->instantiate();
    game.frames();
    player.window().draw();
    EXPECT_FALSE(player.window().lastListWhole()) << "faint, with no head start";
    letFramesGoOn();
    EXPECT_TRUE(player.window().lastListWhole()) << "its shape came";
    faint->destroy();

    const TemplatePtr ahead = screen(0.2f, 21);
    Ahead::preparePictures(*ahead, "panel");
    letFramesGoOn();
    EXPECT_TRUE(completeInItsFirstFrame(*ahead));

    // So is that of a box that is hidden at first and that no layout has sized yet, such as one in a list's row.
    const auto wholeWithItsRowShown = [&](const TemplatePtr& made) {
        const Ref<Node> shown = made->instantiate();
        shown->findBelow("row")->setActive(true);
        game.frames();
        player.window().draw();
        const bool whole = player.window().lastListWhole();
        shown->destroy();
        return whole;
    };
    const TemplatePtr row = Template::parse(
        "<Screen name='Ahead'><Node alpha='0.2' size='400 300'><Node name='row' hidden='true' width='fill' "
        "height='90'><Box radius='23' shadow='6' size='fill'/></Node></Node></Screen>");
    Ahead::preparePictures(*row, "panel");
    letFramesGoOn();
    EXPECT_TRUE(wholeWithItsRowShown(row)) << "hidden at first";

    // And that of a box shorter than its corners are wide, held for a screen shown in a moment, which takes the height
    // of the row that it fills, such as a meter's.
    const TemplatePtr meter = Template::parse(
        "<Screen name='Ahead'><Node alpha='0.2' size='400 300'><Node name='row' hidden='true' width='fill' "
        "height='44'><Box radius='100' border='3' borderColor='#ffffff' size='fill'/></Node></Node></Screen>");
    const auto held = Ahead::holdShapes(*meter);
    letFramesGoOn();
    EXPECT_TRUE(wholeWithItsRowShown(meter)) << "as high as its row";
}

// Pictures that come at once for something faint are put on the atlas's pages eight megabytes a frame and as many
// between frames, and the rest in the next frames, which the faint screen waits for.
TEST_F(ControlsTest, TheFaintPicturesThatComeAtOnceAreSpreadOverFrames) {
    page->setActive(false);
    constexpr int pictures = 5;
    std::string images;
    for (int picture = 0; picture < pictures; ++picture) images += "<Image size='1000'/>";
    const Ref<Node> faint =
        Template::parse("<Screen name='Faint'><Node alpha='0.2'>" + images + "</Node></Screen>")->instantiate();
    constexpr int side = 1000;
    for (const Ref<Image>& image : faint->getAllInChildren<Image>()) {
        Bitmap picture(side, side);
        std::ranges::fill(picture.bytes, static_cast<uint8_t>(std::rand()));
        image->setSprite(Sprite::of(Texture::fromBitmap(std::move(picture))));
    }
    Window& window = player.window();
    game.frames();
    window.draw();
    // The threads prepare them meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    window.takeBytesUploaded();
    game.frames();
    window.draw();
    const int64_t sent = window.takeBytesUploaded();
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, int64_t{pictures} * 4 * side * side);
    EXPECT_FALSE(window.lastListWhole());
    for (int frame = 0; frame < 3 && !window.lastListWhole(); ++frame) {
        game.frames();
        window.draw();
    }
    EXPECT_TRUE(window.lastListWhole());
}

// The hidden pictures of what is shown, such as an entrance that opens at a level, are put on the atlas ahead, so that
// the frame that shows one sends nothing to the graphics card.
TEST_F(ControlsTest, AHiddenPicturePreparedAheadIsOnTheAtlasWhenItShows) {
    page->setActive(false);
    const auto shownWithHidden = [&](uint8_t shade) {
        const Ref<Node> made =
            Template::parse("<Screen name='Shown'><Image name='entrance' hidden='true' size='90'/></Screen>")
                ->instantiate();
        Bitmap picture(64, 64);
        std::ranges::fill(picture.bytes, shade);
        made->getInChildren<Image>(true)->setSprite(Sprite::of(Texture::fromBitmap(std::move(picture))));
        game.frames();
        player.window().draw();
        return made;
    };
    const auto uploadedAsItShows = [&](const Ref<Node>& shown) {
        player.window().takeBytesUploaded();
        shown->findBelow("entrance")->setActive(true);
        game.frames();
        player.window().draw();
        const int64_t sent = player.window().takeBytesUploaded();
        shown->destroy();
        return sent;
    };
    EXPECT_GT(uploadedAsItShows(shownWithHidden(90)), 0) << "no head start";

    const Ref<Node> prepared = shownWithHidden(150);
    Ahead::prepareHiddenPictures(prepared);
    letFramesGoOn();
    EXPECT_EQ(uploadedAsItShows(prepared), 0);
}

// The pictures of a screen about to be shown, each once, those of its hidden parts left for later.
TEST_F(ControlsTest, AScreenAboutToBeShownHasThePicturesItShowsDecodedAhead) {
    const TemplatePtr screen = Template::parse(
        "<Screen name='Ahead'><Image picture='Skin/close'/><Image picture='Skin/close'/><Image picture='Skin/glow'/>"
        "<Node hidden='true'><Image picture='Skin/rays'/></Node></Screen>");
    const std::vector<TexturePtr> pictures = Ahead::decodePictures(*screen);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0], Resources::sprite("Skin/close")->texture);
    EXPECT_EQ(pictures[1], Resources::sprite("Skin/glow")->texture);
    const Bitmap decoded = *Bitmap::decode(*Resources::bytes("Skin/glow", ".png"));
    EXPECT_EQ(pictures[1]->copyOfPixels().bytes, decoded.bytes);
}

// A screen's large picture made finer than the screen, such as a logo made for dense displays, is prepared as the copy
// of its screen is made at the size that the screen draws it at, halved, and not at its own: a screen that comes in
// from faint, whose first frame leaves it out, takes it in its second, drawn at once after the first, instead of having
// it prepared anew from the first on, which the loading screen's logo was a frame late for.
TEST_F(ControlsTest, ALargePictureFinerThanTheScreenIsPreparedAsLargeAsItIsDrawnAsItsScreenOpens) {
    page->setActive(false);
    Window& window = player.window();
    game.frames();
    window.draw();
    // At its own size, and at a size that its part gives it, twice as large.
    for (const std::string_view image : {"<Image/>", "<Image size='1024 768'/>"}) {
        SCOPED_TRACE(image);
        const TemplatePtr screen =
            Template::parse(fmt::format("<Screen name='Logo'><Node alpha='0.2'>{}</Node></Screen>", image));
        Bitmap picture(2048, 1536);
        std::ranges::fill(picture.bytes, 180);
        constexpr float dense = 4;
        screen->prototype().getInChildren<Image>()->setSprite(
            Sprite::of(Texture::fromBitmap(std::move(picture), dense)));
        const Ref<Node> made = screen->instantiate();
        // Long enough for the picture threads to have prepared it.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        game.frames();
        window.draw();
        EXPECT_FALSE(window.lastListWhole()) << "left for the next frame, faint";
        game.frames();
        window.draw();
        EXPECT_TRUE(window.lastListWhole());
        made->destroy();
        game.frames();
        window.draw();
    }
}

// A picture that fills the screen, such as a tower room's piece, is held ready at the size of what the screen is shown
// in, so that the frame that shows it sends nothing to the graphics card, even where the frames leave less time between
// them than a whole shared page takes to make; not knowing that size, it is not held. A large one is held on a page of
// its own; one that shares a page, only where the screen is surely shown in a moment.
TEST_F(ControlsTest, APictureThatFillsAScreenIsHeldAtTheSizeOfWhatItIsShownIn) {
    page->setActive(false);
    game.frames();
    player.window().draw();
    struct Case {
        int width, height;
        bool isLarge;
    };
    for (const Case& shown : {Case{900, 600, true}, Case{200, 120, false}}) {
        SCOPED_TRACE(shown.width);
        const TemplatePtr screen = Template::parse("<Screen name='Room'><Image size='fill'/></Screen>");
        Bitmap picture(shown.width, shown.height);
        std::ranges::fill(picture.bytes, 120);
        screen->prototype().getInChildren<Image>()->setSprite(Sprite::of(Texture::fromBitmap(std::move(picture))));
        EXPECT_TRUE(Ahead::holdPictures(*screen).empty());

        const Ref<Node> shownIn = Node::create("room");
        shownIn->setSize({600, 400});
        EXPECT_EQ(Ahead::holdLargePictures(*screen, shownIn->size()).size(), shown.isLarge ? 1u : 0u);
        const auto held = Ahead::holdPictures(*screen, shownIn->size());
        EXPECT_EQ(held.size(), 1u);
        letFramesGoOn(std::chrono::milliseconds(8));
        player.window().takeBytesUploaded();
        screen->instantiate(shownIn);
        game.frames();
        player.window().draw();
        EXPECT_EQ(player.window().takeBytesUploaded(), 0);
        EXPECT_TRUE(player.window().lastListWhole());
        shownIn->destroy();
    }
}

// The kit's page drawn whole, as a screen's first frame is, leaves out what its panel hides of the backdrop and what
// the pieces on the panel hide of the panel's layers, the list's well of the panel, a card of its panel, and so on
// down: it fills some 1.9 million pixels of its 3.4 million triangles' worth, where cut only around the shape that
// hid most of the screen it filled 2.5, and it is the picture that a whole drawing in one piece makes.
TEST_F(ControlsTest, AScreenDrawnWholeLeavesOutWhatThePiecesOnItsPanelHide) {
    player.resize(720, 1280);
    Window& window = player.window();
    drawUntilSettled();
    window.forgetLastPicture();
    window.countFilledPixels(true);
    game.frames();
    window.draw();
    const int64_t filled = window.lastFilledPixels();
    window.countFilledPixels(false);
    ASSERT_TRUE(window.lastListWhole());
    EXPECT_TRUE(keptIsAsAWhole(window));
    // The software renderer, which lets no picture hide what lies under it, cuts a box drawn whole once only.
    if (window.keepsWholePictures()) {
        EXPECT_LT(filled, 2'100'000);
    }
}

}  // namespace
