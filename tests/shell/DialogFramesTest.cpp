#include "economy/store/screens/Store.h"
#include "lab/play/FrameCheck.h"
#include "platform/render/DrawList.h"
#include "platform/render/Window.h"
#include "shell/dialogs/PopOk.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"

namespace {

// Every frame that a dialog's opening, rest and closing puts on the screen of the board is the picture that the same
// list drawn whole makes: what the kept frame keeps of the scene under a shade, of a dialog's panel and of the frames
// before shows nothing that a whole drawing would not.
class DialogFramesTest : public PlayTest {
protected:
    void SetUp() override {
        player.resize(360, 640);
        Window& window = player.window();
        player.startSeasoned(12);
        game.wait(1);
        check.emplace(window);
        game.aroundFrame = [this, &window](const auto& runFrame) {
            const int64_t shown = window.framesShown();
            runFrame();
            window.draw();
            if (window.framesShown() > shown) check->check(step);
        };
    }
    void TearDown() override { game.aroundFrame = nullptr; }

    // Closes the dialog and waits until it has gone.
    void closeAndWait(const Ref<BasePop>& pop) {
        pop->close();
        ASSERT_TRUE(game.waitUntil([&] { return !pop; }, 3));
        game.wait(0.3);
    }
    // Every frame unlike, one a line. The software renderer stretches anew the texels of a picture that a rectangle
    // drawn again cuts, a little apart from where the picture drawn whole samples them, such as at a glyph's or a
    // panel's edge; the check tells those pixels as its sampling, and there only the others are faults.
    std::string unlikeFrames() {
        const bool bySoftware = !player.window().keepsWholePictures();
        std::string told;
        for (const FrameCheck::Mismatch& unlike : check->mismatches()) {
            if (bySoftware && !unlike.isSeam()) continue;
            told += fmt::format("{} frame {}: {} pixels in {},{} to {},{}, by up to {}\n", unlike.step, unlike.frame,
                                unlike.pixels, unlike.box.left, unlike.box.top, unlike.box.right, unlike.box.bottom,
                                unlike.most);
        }
        return told;
    }

    std::optional<FrameCheck> check;
    std::string step;
};

// The store rises from beyond the screen's lower edge over its shade, a message rises over it with a shade of its own
// and goes, and the store sinks away as its shade goes before it.
TEST_F(DialogFramesTest, ADialogOverAnotherOverTheBoard) {
    step = "store opening";
    const Ref<Store> store = GUIManager::addPop<Store>();
    store->show(StoreType::Item);
    game.wait(0.8);
    step = "message opening";
    const Ref<PopOk> message = GUIManager::addPop<PopOk>();
    message->show("?");
    game.wait(0.8);
    step = "message closing";
    closeAndWait(message);
    step = "store closing";
    closeAndWait(store);
    EXPECT_GT(check->framesChecked(), 40);
    EXPECT_EQ(unlikeFrames(), "");
}

// Closed in its first frames, while its picture may still be drawn in bands and its pictures still be coming, and
// opened again at once.
TEST_F(DialogFramesTest, ADialogClosedAsItOpens) {
    for (const int frames : {1, 2, 4}) {
        step = fmt::format("closed after {} frames", frames);
        const Ref<Store> store = GUIManager::addPop<Store>();
        store->show(StoreType::Item);
        game.frames(frames);
        closeAndWait(store);
    }
    EXPECT_EQ(unlikeFrames(), "");
}

// The store's cards are sliced pictures, solid but for their rounded corners: each hides what lies under it, the
// panel's middle, so that the frames that draw the panel's picture, and what changes under the cards, draw nothing
// there (some 28 million pixels over the store's opening, where the layers stacked under the cards filled 30), and
// show what a whole drawing shows.
TEST_F(DialogFramesTest, TheStoresCardsHideThePanelUnderThemInItsPicture) {
    Window& window = player.window();
    window.countFilledPixels(true);
    step = "store opening";
    int64_t filled = 0;
    const auto checked = game.aroundFrame;
    game.aroundFrame = [&](const auto& runFrame) {
        const int64_t shown = window.framesShown();
        checked(runFrame);
        if (window.framesShown() > shown) filled += window.lastFilledPixels();
    };
    const Ref<Store> store = GUIManager::addPop<Store>();
    ASSERT_TRUE(game.waitUntil([&] { return window.lastListWhole(); }, 3));
    game.wait(0.8);
    game.aroundFrame = checked;
    window.countFilledPixels(false);
    // The software renderer lets no picture hide what lies under it, and keeps no dialog's picture: there the frames
    // are held to a whole drawing only.
    if (window.keepsWholePictures()) {
        // In pixels, half of the canvas's units each way: a solid part of the card's size, short of its rim.
        const Rect face = player.at("Store/scroll/CellGift")->canvasRect();
        EXPECT_TRUE(std::ranges::any_of(window.lastDrawList().opaque, [&](const DrawList::Opaque& shape) {
            return shape.box.width() > face.width() * 0.45f && shape.box.width() <= face.width() * 0.5f &&
                   shape.box.height() > face.height() * 0.4f && shape.box.height() <= face.height() * 0.5f;
        }));
        EXPECT_LT(filled, 29'200'000);
    }
    EXPECT_EQ(unlikeFrames(), "");
}

}  // namespace
