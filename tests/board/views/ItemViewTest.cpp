#include "board/BoardTest.h"
#include "board/views/ViewProduct.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"

using namespace item;
using ItemViewTest = BoardTest;

namespace {

bool shows(const Product& item, std::string_view part) {
    const Ref<Node> found = item.view()->node()->findBelow(part);
    return found && found->isActiveInHierarchy();
}

std::string lockOf(const Product& item) {
    const Ref<Node> lock = item.view()->node()->findBelow("unlockLvTxt");
    return lock && lock->isActiveInHierarchy() ? lock->get<Text>()->text() : "";
}

}  // namespace

// A box that waits for a level shakes for a second before it shows what it held; a plain one opens at once.
TEST_F(ItemViewTest, ABoxOpenedByTheLevelShowsItsItemASecondLater) {
    start();
    for (const int level : {0, 3}) {
        SCOPED_TRACE(level);
        Product& boxed = *put(basket, 4, 3, ProductState::Box);
        boxed.data()->unlockLv = level, boxed.data()->box2state = ProductState::Open;
        boxed.changeState(ProductState::Box);
        EXPECT_EQ(lockOf(boxed), level > 0 ? "3" : "") << "only a level box is marked";
        EXPECT_FALSE(shows(boxed, "ProductEnergyTag"));

        boxed.changeState(ProductState::Open);
        EXPECT_NE(shows(boxed, "icon"), level > 0);
        EXPECT_TRUE(shows(boxed, "ProductEnergyTag")) << "the marks do not wait";
        game.wait(1.1);
        EXPECT_TRUE(shows(boxed, "icon") && !shows(boxed, "stateBox"));
        boxed.destroy();
        game.frames();
    }
}

TEST_F(ItemViewTest, AMovedItemIsLiftedOnceAndComesDownFromAnyHeight) {
    start();
    const Ref<Node> view = put(egg, 0, 0)->view()->node();
    ViewProduct& look = *at(0, 0).view();
    look.SetLayerTop(false);
    look.SetLayerTop(true);
    EXPECT_EQ(GUIManager::getSortLayer(view), static_cast<int>(GLayer::ProductMove));

    // What a guide has lifted comes down too; the guide lifts it again while it lasts.
    for (const GLayer order : {GLayer::ReviewPanel, GLayer::ProductMove, GLayer::TeacherTarget}) {
        GUIManager::AddCanvasRaycaster(view, order);
        look.RecoverLayer();
        EXPECT_EQ(GUIManager::getSortLayer(view), order == GLayer::ReviewPanel ? static_cast<int>(order) : 0);
    }
}
