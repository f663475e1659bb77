/*
 * Checks that redrawing a page from stored shapes gives the same result as drawing it with nothing
 * stored. The fixture opens one page, and each test changes nodes on it. After a change, most
 * tests call `drawnAsAnew`, which draws twice, with the stored shapes forgotten in between, and
 * compares both draw lists and both pictures. The drawing with nothing stored also leaves fresh
 * shapes behind for the next call, so the calls within a test build on one another. The last test
 * instead measures how far a picture moved between two drawings.
 */
#include "platform/render/Atlas.h"
#include "platform/render/Window.h"
#include "platform/scene/NodeProperties.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Box.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/PlayTest.h"

namespace {

// The kit's page, whose graphics are drawn again from what they drew before wherever nothing they draw from changed.
class KeptShapesTest : public PlayTest {
protected:
    // The window gets its size before the page is made, and half a second then passes so that the
    // first comparison doesn't fall in the page's opening frames.
    void SetUp() override {
        game.startBare();
        player.resize(360, 640);
        page = Resources::screen("Lab/KitPage")->instantiate();
        game.wait(0.5);
    }

    // Builds the list after a change, and again drawing every graphic anew: both must be the same. Gives how many
    // graphics the first drew again.
    int drawnAsAnew(const std::string& change) {
        Window& window = player.window();
        game.frames();
        // The picture, list and count of the first drawing are copied here, because the second
        // screenshot below replaces what the window reports as its last drawing.
        const Bitmap shown = window.screenshot();
        const DrawList kept = window.lastDrawList();
        const int graphicsKept = window.graphicsKept();
        window.forgetDrawnShapes();
        const Bitmap anew = window.screenshot();
        const DrawList& drawn = window.lastDrawList();
        EXPECT_EQ(kept.vertices, drawn.vertices) << change;
        EXPECT_EQ(kept.indices, drawn.indices) << change;
        EXPECT_EQ(kept.batches.size(), drawn.batches.size()) << change;
        // A failed EXPECT doesn't stop the function, so the shorter of the two lists sets the
        // bound: with 5 batches against 6, the size check above fails and the loop still stays in
        // range.
        for (size_t i = 0; i < std::min(kept.batches.size(), drawn.batches.size()); ++i) {
            EXPECT_EQ(kept.batches[i].page, drawn.batches[i].page) << change << ", batch " << i;
            EXPECT_EQ(kept.batches[i].firstVertex, drawn.batches[i].firstVertex) << change << ", batch " << i;
            EXPECT_EQ(kept.batches[i].firstIndex, drawn.batches[i].firstIndex) << change << ", batch " << i;
        }
        EXPECT_EQ(kept.opaque.size(), drawn.opaque.size()) << change;
        for (size_t i = 0; i < std::min(kept.opaque.size(), drawn.opaque.size()); ++i) {
            EXPECT_EQ(kept.opaque[i].box, drawn.opaque[i].box) << change << ", hidden " << i;
            EXPECT_EQ(kept.opaque[i].vertex, drawn.opaque[i].vertex) << change << ", hidden " << i;
        }
        // Equal lists could still be painted differently, so the finished pixels are compared as
        // well.
        EXPECT_EQ(shown.bytes, anew.bytes) << change;
        return graphicsKept;
    }

    Ref<Node> page;
};

TEST_F(KeptShapesTest, AGraphicDrawnAgainDrawsWhatItWouldDrawAnewWhateverChanged) {
    const std::vector<Ref<Box>> boxes = page->getAllInChildren<Box>();
    const std::vector<Ref<Image>> images = page->getAllInChildren<Image>();
    const std::vector<Ref<Text>> texts = page->getAllInChildren<Text>();
    // The changes below index up to `boxes[2]`, `images[1]` and `texts[1]`, so a page with fewer
    // must stop the test here.
    ASSERT_GE(boxes.size(), 3u);
    ASSERT_GE(images.size(), 2u);
    ASSERT_GE(texts.size(), 2u);
    const Ref<Node> dialog = boxes[1]->node();
    // The test holds this texture itself, so that it can write into it later while an image on the
    // dialog is showing it.
    const TexturePtr canvas = Texture::blank(32, 32);
    const Ref<Node> painted = Node::create("painted", dialog);
    painted->setSize({64, 64});
    painted->add<Image>()->setTexture(canvas);
    // The count is ignored here: this call is made for the shapes that its second drawing leaves
    // behind, which the next call can reuse.
    drawnAsAnew("a first drawing");

    const int graphics = drawnAsAnew("nothing");
    EXPECT_GT(graphics, 20) << "an unchanged scene draws its graphics again from what they drew";

    // The entries run in this order and none is undone, so some rely on an earlier one: turning
    // the box on needs it turned off, and the dialog at rest or fading as one needs
    // `setMovesWhole` from the entry before. A new entry in between changes what the later ones
    // test.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a box's colour",
         [&] {
             boxes[2]->setColor({0.9f, 0.2f, 0.3f, 1});
         }},
        {"a box grayed", [&] { boxes[2]->setGray(Gray::Dimmed); }},
        {"a field set by name",
         [&] {
             // The taker is looked up by the field's name and the value is given as text. If
             // nothing on the node takes "radius", `value()` throws and the test fails.
             Node& node = *boxes[2]->node();
             NodeProperties::set(node, NodeProperties::findTaker(node, "radius").value(), "radius", "3");
         }},
        {"a text's words", [&] { texts[1]->setText("Other words"); }},
        {"a text's outline",
         [&] {
             texts[1]->setOutlineColor({0.1f, 0.1f, 0.1f, 1});
         }},
        {"a picture swapped", [&] { images[0]->setSprite(images[1]->sprite()); }},
        {"a picture filled in part", [&] { images[1]->setFillAmount(0.4f); }},
        {"a texture written",
         [&] {
             Bitmap red(32, 32);
             // Pixels are four bytes each, so the step of 4 sets the first byte, red, and the
             // fourth, alpha, of each of the 1024 pixels.
             for (size_t i = 0; i < red.bytes.size(); i += 4) red.bytes[i] = red.bytes[i + 3] = 255;
             canvas->write(red, 0, 0);
         }},
        {"a node moved",
         [&] { texts[0]->node()->setAnchoredPosition(texts[0]->node()->anchoredPosition() + Vec2(3.3f, 1.7f)); }},
        {"a parent faded", [&] { texts[1]->node()->parent()->setAlpha(0.5f); }},
        {"a graphic turned off", [&] { boxes[2]->setEnabled(false); }},
        {"a graphic turned on", [&] { boxes[2]->setEnabled(true); }},
        {"a dialog moving as one",
         [&] {
             dialog->setMovesWhole(true);
             dialog->setAnchoredPosition(dialog->anchoredPosition() + Vec2(0.3f, -0.45f));
         }},
        {"a dialog at rest as one", [] {}},
        {"a dialog fading as one", [&] { dialog->setAlpha(0.7f); }},
        {"the atlas given back", [] { Atlas::drawing()->clear(); }},
        {"nothing after the atlas came back", [] {}},
    };
    for (const auto& [name, change] : changes) {
        // The number kept isn't checked in the loop, as it differs by change; what must hold after
        // each one is that both drawings agree.
        change();
        drawnAsAnew(name);
    }
    EXPECT_GT(drawnAsAnew("nothing more"), 0);
}

TEST_F(KeptShapesTest, AGraphicThatOnlyMovedIsPlacedAgainWhereItWouldBeDrawnAnew) {
    const Ref<Node> text = page->getAllInChildren<Text>().front()->node();
    const Ref<Node> picture = page->getAllInChildren<Image>().front()->node();
    // A filled box hides what lies under its middle.
    const Ref<Node> box = page->getAllInChildren<Box>()[2]->node();
    drawnAsAnew("a first drawing");
    const int all = drawnAsAnew("nothing");
    // The steps are fractions of a unit, so that placing a stored shape again has to round as a
    // new drawing does. The picture goes against the text, and the box takes the step with its
    // axes swapped: (3.3, 1.7) moves it by (1.7, 3.3).
    for (const Vec2 step : {Vec2(3.3f, 1.7f), Vec2(-0.37f, 0.5f), Vec2(0.125f, -2.75f)}) {
        text->setAnchoredPosition(text->anchoredPosition() + step);
        picture->setAnchoredPosition(picture->anchoredPosition() - step);
        box->setAnchoredPosition(box->anchoredPosition() + Vec2(step.y, step.x));
        // A count equal to that of the unchanged scene means that the three moved graphics were
        // reused too, not drawn anew.
        EXPECT_EQ(drawnAsAnew("moved"), all) << step.x << ", " << step.y;
    }
    // Cut at the canvas's edge, or as it goes beyond it, it is drawn anew, and again once it is back; wholly beyond
    // it, it is left out again as it moves on.
    for (const auto& [step, isKept] : {std::pair(-250.f, false), {-2000.f, false}, {-3.5f, true}, {2253.5f, false}}) {
        // The steps add up: -250, -2000 and -3.5 make -2253.5, and the last step of 2253.5 brings
        // the text back to where it began.
        text->setAnchoredPosition(text->anchoredPosition() + Vec2(step, 0));
        const int kept = drawnAsAnew("moved across the edge");
        if (isKept) {
            EXPECT_EQ(kept, all) << step;
        }
    }
}

TEST_F(KeptShapesTest, AGraphicThatGrowsOrTurnsIsPlacedAgainWhereItWouldBeDrawnAnew) {
    const std::vector<Ref<Box>> boxes = page->getAllInChildren<Box>();
    const Ref<Node> text = page->getAllInChildren<Text>().front()->node();
    const Ref<Node> picture = page->getAllInChildren<Image>().front()->node();
    // A filled box hides what lies under its middle.
    const Ref<Node> box = boxes[2]->node();
    drawnAsAnew("a first drawing");
    const int all = drawnAsAnew("nothing");
    for (const auto& [scale, degrees] :
         {std::pair(1.07f, 0.f), {0.93f, 0.f}, {1.f, 12.5f}, {1.1f, -20.f}, {1.f, 0.f}}) {
        for (const Ref<Node>& node : {text, picture, box}) {
            // Scale and rotation are set, not added to, so each pair stands by itself and the last
            // one, 1 and 0, puts the nodes back as they were.
            node->setScale(scale);
            node->setRotation(degrees);
        }
        EXPECT_EQ(drawnAsAnew("grown or turned"), all) << scale << ", " << degrees;
    }
    // Squashed flat or too small, a box hides nothing, and once it grows it does again.
    const Ref<Node> small = std::ranges::min(boxes, {}, [](const Ref<Box>& each) {
                                const Vec2 size = each->node()->size();
                                return size.x * size.y;
                            })->node();
    // Each shrunken scale is followed by full size, so both the loss of the hidden area and its
    // return are compared.
    for (const Vec2 scale : {Vec2(0, 1), Vec2(1), Vec2(0.05f), Vec2(1)}) {
        box->setScale(scale);
        small->setScale(scale);
        drawnAsAnew("grown from nothing");
    }
    // A shade that grows to the canvas's edges covers it, and what is drawn over it begins a batch of its own, as
    // drawn anew.
    const Ref<Node> shade = Node::create("shade", page);
    // As the first child, the shade is drawn before its siblings, so the page's other graphics lie
    // over it.
    shade->setSiblingIndex(0);
    const Rect canvas = Scene::top().localRect();
    shade->setSize(canvas.size());
    shade->setCanvasPosition(canvas.center());
    shade->add<Box>()->setColor({0, 0, 0, 0.5f});
    // Scale 1 matches the canvas exactly and 0.98 falls just short, so the shade goes from not
    // covering to covering and back.
    for (const float scale : {0.98f, 1.f, 0.98f}) {
        shade->setScale(scale);
        drawnAsAnew("a shade grown to the canvas's edges");
    }
}

TEST_F(KeptShapesTest, TheLongestStepOfAGraphicIsMeasuredInPixels) {
    Window& window = player.window();
    const Ref<Node> hand = page->getAllInChildren<Image>().front()->node();
    // This drawing sets the positions that the first step is measured from.
    window.screenshot();
    const float pixels = Viewport::pixelsPerUnit();
    // Each step is measured from the previous drawing, not from the start: after the move of 0.5,
    // the move of 12 must read as 12 units times the pixels per unit, not 12.5. The 0 shows that a
    // still page reports almost nothing.
    for (const float step : {0.f, 0.5f, 12.f}) {
        hand->setAnchoredPosition(hand->anchoredPosition() + Vec2(step, 0));
        game.frames();
        window.screenshot();
        // What else breathes on the page moves less than a quarter of a pixel.
        EXPECT_NEAR(window.longestStep(), step * pixels, 0.25f) << step;
    }
}

}  // namespace
