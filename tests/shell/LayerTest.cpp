/*
 * Checks the change from one main layer to another and the first frames of starting up. LayerTest
 * runs empty layers from a temporary resource folder, so that what is seen comes from GUIManager
 * and its loading mask alone: the order of the callbacks, the moment of the swap and what is left
 * behind. StartUpTest runs the real game and samples its progress label and its first drawn
 * pictures frame by frame.
 */
#include "home/startup/LoginScene.h"
#include "lab/play/Player.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/scene/Resources.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/MaskLoading.h"
#include "support/PlayTest.h"
#include "support/StageTest.h"

using testing::ElementsAre;

namespace {

struct Cellar : BaseLayer {};
struct Attic : BaseLayer {};
struct Garden : BaseLayer {};
COMPONENT(Cellar);
COMPONENT(Attic);
COMPONENT(Garden);

// Three layers that do nothing, in a resource folder that is otherwise the game's.
class LayerTest : public StageTest {
protected:
    // Builds a folder of links to the game's resources with a Prefabs folder of its own. The
    // switch to it comes last, because the loop reads the folder in use until then.
    void SetUp() override {
        StageTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(Resources::folder())) {
            const auto name = entry.path().filename();
            // Prefabs is not linked, or the templates written below would land in the game's own
            // folder.
            if (name != "Prefabs") std::filesystem::create_symlink(entry.path(), resources.path() / name);
        }
        // The second name is the main layer that the template stands for: with Cellar up,
        // IsLayer(Battle) holds.
        for (const auto& [name, flag] : {std::pair{"Cellar", "Battle"}, {"Attic", "Home"}, {"Garden", "Login"}}) {
            Files::write(resources.path() / fmt::format("Prefabs/{}.xml", name),
                         fmt::format("<Screen class='{}' mainSceneLayer='{}'/>", name, flag));
        }
        Resources::setFolder(resources.path());
    }

    // The texts add up in one string, which therefore shows the order of the calls as well.
    Callback<> note(const char* text) {
        return [this, text] { heard += text; };
    }

    Files::TemporaryFolder resources;
    std::string heard;
};

TEST_F(LayerTest, AMaskedChangeSwapsTheLayersWhileTheScreenIsCovered) {
    // With no layer to hide, the first change is done at once and without a mask. Its "closed " is
    // heard only when Attic takes over.
    const auto cellar = GUIManager::changeLayer<Cellar>(true, note("closed "), note("opened "));
    EXPECT_FALSE(MaskLoading::isShowing());
    // Changing to the layer that is already up gives back the same one and drops the new
    // callbacks: no "x" turns up in heard.
    EXPECT_EQ(GUIManager::changeLayer<Cellar>(true, note("x"), note("x")), cellar);

    const auto attic = GUIManager::changeLayer<Attic>(true, {}, note("attic"));
    // At 0.4 seconds the mask is still closing: the old layer counts as current, and the new one
    // is made but not active.
    game.wait(0.4);
    EXPECT_TRUE(BaseLayer::IsLayer(MainLayerTypes::Battle));
    EXPECT_FALSE(attic->node()->isActive());

    // By 0.5 seconds the swap is done, the old layer closed before the new one opened; by 0.95 the
    // mask is gone too.
    game.wait(0.1);
    EXPECT_EQ(heard, "opened closed attic");
    EXPECT_FALSE(cellar);
    EXPECT_FALSE(BaseLayer::IsLayer(MainLayerTypes::Battle));
    EXPECT_TRUE(BaseLayer::IsLayer(MainLayerTypes::ANY));
    EXPECT_TRUE(MaskLoading::isShowing());
    game.wait(0.45);
    EXPECT_FALSE(MaskLoading::isShowing());
}

// A template shipped among the resources rather than in a bundle is made from there without a warning that no bundle
// holds it.
TEST_F(LayerTest, ATemplateAmongTheResourcesIsMadeWithoutAWordOfMissingBundles) {
    EXPECT_TRUE(GUIManager::make("Garden", BaseScene::canvasTrans()));
    EXPECT_EQ(Log::count("Bundle info not found"), 0);
}

TEST_F(LayerTest, HastyChangesAndTheBackKeyLeaveOneLayerAndNoMask) {
    // Taken from the first layer while it lives, to count later what is left beside the last one.
    const Ref<Node> container = GUIManager::changeLayer<Cellar>()->node()->parent();
    const auto attic = GUIManager::changeLayer<Attic>();
    game.wait(0.1);
    // Pressed in the middle of a change, the back key must not raise a dialog, as popIsEmpty
    // confirms below.
    Input::key(Key::Back);
    game.frames();
    EXPECT_EQ(GUIManager::changeLayer<Attic>(), attic);

    // Starts while the change to Attic is still running; only Garden may remain.
    const auto garden = GUIManager::changeLayer<Garden>();
    game.wait(1);
    EXPECT_THAT(container->children(), ElementsAre(garden->node()));
    EXPECT_TRUE(garden->isRunning());
    EXPECT_TRUE(GUIManager::popIsEmpty());
    EXPECT_FALSE(MaskLoading::isShowing());
}

using StartUpTest = PlayTest;

TEST_F(StartUpTest, TheLabelFollowsTheSteps) {
    // Keeps the start-up from reaching any server.
    game.device.reachable = false;
    game.launch();
    std::vector<std::string> labels;
    // One label a frame, so a step that takes a frame more or less shifts the list and fails the
    // test.
    while (labels.size() < 9) {
        game.frames();
        labels.push_back(player.textOf("LayerLogin/ProgressBar"));
    }
    EXPECT_THAT(labels,
                ElementsAre("2.86%", "14.29%", "17.14%", "28.57%", "42.86%", "47.14%", "57.14%", "60.00%", "71.43%"));
}

// The loading screen on the way home comes in from faint, so that its first frame does not wait for its large
// pictures; it is whole a few frames later.
TEST_F(StartUpTest, TheWayHomeDrawsItsFirstFrameWithoutWaitingForItsPictures) {
    game.startBare();
    buildEmptyScene();
    Window& window = player.window();
    // Disabled, so that the layer's own work does not run and only its drawing is tested.
    GUIManager::make("ResetConfigLayer", BaseScene::canvasTrans())->get<BaseLayer>()->setEnabled(false);
    game.frames();
    window.draw();
    EXPECT_FALSE(window.lastListWhole());
    // Gives the pictures at most 30 waits of 0.02 seconds, 0.6 in all.
    for (int frame = 0; frame < 30 && !window.lastListWhole(); ++frame) {
        game.wait(0.02);
        window.draw();
    }
    EXPECT_TRUE(window.lastListWhole());
}

}  // namespace
