/*
 * Drives single widgets with touches, direct calls and passing time, and checks what they show,
 * play and report. Each test builds its nodes from markup with place, acts on them, lets frames or
 * seconds go by, and reads the widget or what the game's audio and device recorded. Many widgets
 * move or fade, so a wait either stops midway to catch the change or runs past its end, and
 * depends on the widget's timing.
 */
#include "framework/widgets/CustomGrid.h"
#include "framework/widgets/FillNumber.h"
#include "framework/widgets/MyButton.h"
#include "framework/widgets/MyButtonLongPress.h"
#include "framework/widgets/MyToggle.h"
#include "framework/widgets/PageView.h"
#include "lab/play/Player.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/StageTest.h"

using testing::ElementsAre;

namespace {

constexpr Vec2 centre{0, 0};

class WidgetTest : public StageTest {
protected:
    void hold(double seconds) {
        Input::press(centre);
        game.wait(seconds);
        Input::release(centre);
        game.frames();
    }

    // Callbacks append here, so that one comparison proves both which events came and in what
    // order.
    std::string heard;
};

TEST_F(WidgetTest, AButtonShrinksThenActsThenSoundsAndDropsAHastySecondTap) {
    const Ref<Node> button = place("<MyButton size='100'/>");
    button->get<MyButton>()->onClick.add([&] { heard += fmt::to_string(game.audio.sounds.size()); });

    Input::press(centre);
    game.wait(0.2);
    EXPECT_FLOAT_EQ(button->scale().x, 0.9f);
    EXPECT_TRUE(button->get<MyButton>()->isPress);
    Input::release(centre);
    game.frames(8);
    tapAt(centre);  // nine frames after the first
    EXPECT_THAT(game.audio.sounds, ElementsAre("SFX_Generic_Tap"));

    tapAt(centre);
    game.wait(0.2);
    // The first click found no sound and wrote 0, so the callback runs before the sound. The hasty
    // tap wrote nothing, and the last one found the first tap's sound and wrote 1.
    EXPECT_EQ(heard, "01");
    EXPECT_FLOAT_EQ(button->scale().x, 1);
}

TEST_F(WidgetTest, ADisabledButtonGreysItselfAndItsMarkedChildren) {
    const Ref<Node> button = place(R"(<Box class='MyButton' size='100' onceClick='true'>
        <Node name='gray'/><Box name='_marked'/><Box name='plain'/><Box name='_own' class='MyButton' size='10'/></Box>)");
    // One letter tells whether the node gray is active, then one follows for each graphic, the
    // button's own included. YYYnn means that the button and _marked are grey, but not plain, nor
    // _own, which is a button itself.
    const auto greyed = [&] {
        std::string flags = button->at("gray")->isActive() ? "Y" : "n";
        for (const auto& graphic : button->getAllInChildren<Graphic>())
            flags += graphic->gray() == Gray::Full ? 'Y' : 'n';
        return flags;
    };
    button->get<MyButton>()->setInteractable(false);
    tapAt({30, 30});
    EXPECT_EQ(greyed(), "YYYnn");

    button->get<MyButton>()->setInteractable(true);
    EXPECT_EQ(greyed(), "nnnnn");
    // With onceClick an accepted click turns the node off, so a node still active shows that the
    // disabled button ignored the tap.
    EXPECT_TRUE(button->isActive());
    tapAt({30, 30});
    EXPECT_FALSE(button->isActive());
}

TEST_F(WidgetTest, ALongPressIsNoClickAndADisabledOneDoesNotClickEither) {
    const auto button = place("<MyButtonLongPress size='100'/>")->get<MyButtonLongPress>();
    button->onClick.add([&] { heard += "click "; });
    button->onLongPress = [&] { heard += "long "; };
    button->onPressUp = [&] { heard += "up "; };
    hold(0.4);
    hold(1.2);
    button->setInteractable(false);
    hold(0.1);
    // The short hold gives up, then click; the long one gives long before its up, and no click.
    // Disabled, the button still tells of the release.
    EXPECT_EQ(heard, "up click long up up ");
}

TEST_F(WidgetTest, AToggleFadesItsMarkAndSoundsWhenItComesOn) {
    const auto toggle = place("<MyToggle size='100'><Box bind='checkMark'/></MyToggle>")->get<MyToggle>();
    tapAt(centre);
    EXPECT_THAT(toggle->checkMark->alpha(), testing::AllOf(testing::Gt(0), testing::Lt(1)));
    game.wait(0.2);
    EXPECT_EQ(toggle->checkMark->alpha(), 1);
    tapAt(centre);
    EXPECT_EQ(game.audio.sounds.size(), 1u);
}

TEST_F(WidgetTest, AGridClosesUpWithOvershootAndKeepsFixedCellsAhead) {
    const auto grid =
        place(
            "<CustomGrid Padding='10 0 5 0' Spacing='8'><Node bind='content' anchor='left' pivot='left'/></CustomGrid>")
            ->get<CustomGrid>();
    const auto makeCell = [](int sort) {
        return place(fmt::format("<GridCell size='100' fixationSort='{}'/>", sort))->get<CustomGridItem>();
    };
    const auto x = [](const Ref<CustomGridItem>& cell) { return cell->node()->localPosition().x; };
    const Ref<CustomGridItem> fixed = makeCell(0), last = makeCell(99), middle = makeCell(99);
    grid->addItem(fixed);
    grid->addItem(last);
    // Index 0 is asked for, but the cell with sort 0 stays ahead of those with 99, so the new one
    // lands at 1.
    EXPECT_EQ(grid->insertItem(middle, 0), 1);
    game.wait(0.6);
    // After the left padding of 10, each cell takes its 100 and a spacing of 8. The content counts
    // the spacing behind the last cell too: 10 + 3 * 108 + 5 is 339.
    EXPECT_THAT((std::vector{x(fixed), x(middle), x(last)}), ElementsAre(10, 118, 226));
    EXPECT_EQ(grid->content->size(), Vec2(339, 200));

    grid->removeItem(middle);
    game.wait(0.35);
    // On its way from 226 to 118 the cell has run past its goal and has yet to swing back.
    EXPECT_LT(x(last), 118);
    game.wait(0.22);
    EXPECT_FLOAT_EQ(x(last), 118);
    EXPECT_EQ(grid->content->width(), 231);

    last->setDragging(true);
    grid->removeItem(fixed);
    game.wait(0.6);
    // A dragged cell stays where it is, while its final position already names its place in the
    // closed-up row.
    EXPECT_FLOAT_EQ(x(last), 118);
    EXPECT_FLOAT_EQ(last->getFinalLocalPos().x, 10);
}

TEST_F(WidgetTest, APageViewSnapsByDistanceAndSpeed) {
    // Positive values lead to later pages, negative ones back. Pages are 100 wide: 145 is nearer
    // to page 1, but a last step of 5 carries it to 2, which the same step does not do for 130.
    // The ties at 150 and 250 both settle on 2, the even page. 900 and -80 stop at the last and
    // first page.
    const struct {
        float distance, lastStep;
        int page;
    } cases[] = {{60, 0, 1},  {150, 0, 2},  {250, 0, 2}, {130, 5, 1},
                 {145, 5, 2}, {155, -5, 1}, {900, 0, 3}, {-80, 0, 0}};
    for (const auto& [distance, lastStep, page] : cases) {
        const auto view = place("<Pages/>")->get<PageView>();
        view->SetPageView(4, 100);
        int reported = -1;
        view->onPageIndexChange.add([&](int index) { reported = index; });
        view->onDragStart({});
        view->onDrag({.delta = {-distance, 0}});
        view->onDragEnd({.delta = {-lastStep, 0}});
        game.wait(1.5);
        EXPECT_EQ(reported, page) << distance;
        EXPECT_NEAR(view->content->anchoredPosition().x, -100 * page, 0.01) << distance;
    }
}

TEST_F(WidgetTest, ASlowDragPastHalfAPageTurnsIt) {
    const auto view = place("<Pages><Node size='520 300'/><Node size='520 300'/></Pages>")->get<PageView>();
    view->SetPageView(2, 520);
    Player(game).drag({200, 0}, {-100, 0}, 12);
    game.wait(1);
    EXPECT_EQ(view->currentPageIndex(), 1);
    EXPECT_NEAR(view->content->child(1)->canvasRect().center().x, 0, 0.1);
}

TEST_F(WidgetTest, AnOpenDropDownShowsItsArrowAndMarksTheChoice) {
    Player player(game);
    place("<Dropdown/>")->get<Dropdown>()->setOptions({"Tea", "Coffee"});
    player.tap("Dropdown");
    EXPECT_TRUE(player.sees("upArrow"));
    EXPECT_TRUE(player.sees("item0/sign"));
    EXPECT_FALSE(player.sees("item1/sign"));
    player.tap("item1");
    EXPECT_FALSE(player.sees("upArrow"));
}

TEST_F(WidgetTest, BackgroundsFollowTheShapeOfTheWindow) {
    const Ref<Node> full = place("<BGWidthMatchFull/>");
    const Ref<Node> tall = place("<BGWidthMatchHeight><Node name='ReselectParent'/></BGWidthMatchHeight>");
    EXPECT_EQ(full->scale(), Vec2(1));
    Viewport::fitTo({1080, 2400});
    EXPECT_FLOAT_EQ(full->scale().x, 1.25f);
    EXPECT_EQ(tall->scale().x, 1);
    // The child takes the inverse of its parent's stretch, so that the two multiply to 1 and its
    // content keeps its height.
    EXPECT_FLOAT_EQ(tall->scale().y * tall->child(0)->scale().y, 1);
}

TEST_F(WidgetTest, ADatedImageShowsThePictureOfTodaysWindow) {
    const auto dated = [](const char* window) {
        return place(fmt::format(R"(<Image class='UIBranchLoadImage'>
            <Item of='specialImages' timeStr='{}' sprite='Textures/Logo/English' anchorPos='5 6'/></Image>)",
                                 window));
    };
    // The first window has to hold the day on the test clock, and the second has to end before it.
    const Ref<Node> inSeason = dated("2024/05/01-2024/05/02"), past = dated("2024/04/01-2024/04/02");
    game.frames();
    EXPECT_TRUE(inSeason->get<Image>()->sprite());
    EXPECT_EQ(inSeason->anchoredPosition(), Vec2(5, 6));
    EXPECT_EQ(past->get<Image>()->color().a, 0);
}

TEST_F(WidgetTest, QueuedFillsEndExactlyOnTheirValues) {
    const auto fill = place("<FillNumber/>")->get<FillNumber>();
    float value = -1;
    std::vector<float> ends;
    fill->OnValueChanged.add([&](float now) { value = now; });
    fill->OnFadeEnded.add([&] { ends.push_back(value); });
    fill->InitFadeList({{0, 1, 0.8f}, {0, 7, 0}, {0, 0.5f, 0.1f}});
    game.wait(0.4);
    EXPECT_NEAR(value, 0.5f, 0.03f);
    game.wait(1);
    // Each end must find its final value already reported, even that of the fade lasting 0
    // seconds.
    EXPECT_THAT(ends, ElementsAre(1, 7, 0.5f));
}

TEST_F(WidgetTest, ATappedLinkOpensAlsoBelowSeveralLineFeeds) {
    const auto text = place("<Text class='TextClickController'/>")->get<Text>();
    text->setText("你好\nhello\n<color=#2f9fe3>www.kestrova.example</color>\nmore");
    const auto tapLine = [&](int index) {
        const TextLayout::Line line = text->layout().lines.at(index);
        tapAt(text->node()->toCanvas({0, line.top - line.height / 2}));
    };
    game.frames();
    for (const int line : {1, 2, 3}) tapLine(line);
    EXPECT_THAT(game.device.openedUrls, ElementsAre("https://www.kestrova.example"));
}

}  // namespace
