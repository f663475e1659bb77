/*
 * Checks the tweens and small animation components by letting simulated time pass and reading
 * positions, scales, alpha and texts in between. Nodes are placed from markup, whose attributes
 * set the components up. Callbacks from countEnd share one counter, so a test can tell how many of
 * its animations have reported an end. Waits are set a little before or after the moment in
 * question, as values change from frame to frame.
 */
#include "framework/ambient/BreatheAnim.h"
#include "framework/ambient/ParticleSystemControl.h"
#include "framework/ambient/SkeletonAnimExtend.h"
#include "framework/motion/AT_ActionShake.h"
#include "framework/motion/ActionBreathe.h"
#include "framework/motion/ActionColorFill.h"
#include "framework/motion/ActionFade.h"
#include "framework/motion/ActionFly.h"
#include "framework/motion/TweenMgr.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/StageTest.h"

using testing::ElementsAre;

namespace {

class MotionTest : public StageTest {
protected:
    Callback<> countEnd() {
        return [this] { ++ends; };
    }

    int ends = 0;
};

TEST_F(MotionTest, NumbersAreReportedOnceEach) {
    std::vector<int> down, still;
    // The arguments are duration, start and end: three seconds from 3 down to 0. Frames in which
    // the whole number stays the same are not reported.
    TweenMgr::NumberTo(3, 3, 0, [&](int value) { down.push_back(value); }).ease(Ease::Linear);
    // With equal start and end the value is still reported, once.
    TweenMgr::NumberTo(1, 5, 5, [&](int value) { still.push_back(value); });
    game.wait(3.1);
    EXPECT_THAT(down, ElementsAre(3, 2, 1, 0));
    EXPECT_THAT(still, ElementsAre(5));
}

TEST_F(MotionTest, ACountdownRunsToItsActionUnlessItsTextIsGone) {
    const Ref<Text> running = place("<Text/>")->get<Text>(), doomed = place("<Text/>")->get<Text>(),
                    over = place("<Text/>")->get<Text>();
    GUtils::CDTimer(running, 65, countEnd(), "Next ");
    GUtils::CDTimer(doomed, 5, countEnd());
    // The moment 0 has long passed: no countdown starts, the label is hidden, and the action has
    // not run when the call returns.
    EXPECT_FALSE(GUtils::CDTimerByTimeStamp(over, 0, countEnd()));
    EXPECT_EQ(running->text(), "Next 00:01:05");
    EXPECT_FALSE(over->node()->isActive());
    EXPECT_EQ(ends, 0);

    doomed->node()->destroy();
    game.wait(60);
    // 65 seconds less the 60 waited. This countdown still has five to go, so the end counted by
    // now is not its own; its own is the second.
    EXPECT_EQ(running->text(), "Next 00:00:05");
    EXPECT_EQ(ends, 1);
    game.wait(5.1);
    EXPECT_EQ(ends, 2);
}

TEST_F(MotionTest, AFadeAskedForBeforeTheFirstFrameWinsOverTheAutomaticOne) {
    const Ref<Node> node = place("<ActionFade autoShow='true'/>");
    node->get<ActionFade>()->fadeHide(countEnd(), true);
    game.wait(0.75);
    // A fade of one second is three quarters done. The tolerance covers a frame more or less.
    EXPECT_NEAR(node->alpha(), 0.25f, 0.02f);
    game.wait(0.3);
    EXPECT_EQ(ends, 1);
    // The true given to fadeHide has the node destroyed after the fade, which empties the Ref.
    EXPECT_FALSE(node);
}

TEST_F(MotionTest, SlidesGoByTheirDirection) {
    const struct {
        const char* attributes;
        Vec2 start, end;
    } cases[] = {{"dir='LEFT_IN'", {-300, 0}, {0, 0}},
                 {"dir='RIGHT_OUT'", {0, 0}, {300, 0}},
                 {"dir='UP_IN' moveValue='50'", {0, 50}, {0, 0}},
                 {"dir='DOWN_OUT'", {0, 0}, {0, -80}},
                 {"dir='INVALID'", {0, 0}, {0, 0}}};
    for (const auto& [attributes, start, end] : cases) {
        const Ref<Node> node = place(fmt::format("<ActionMove size='300 80' {}/>", attributes));
        EXPECT_EQ(node->localPosition(), start) << attributes;
        game.wait(0.25);
        EXPECT_EQ(node->localPosition(), end) << attributes;
    }
}

TEST_F(MotionTest, ListedNodesAppearAtTheirOwnTimes) {
    const Ref<Node> parent = place(R"(<ActionDelayShow>
        <Item of='objList' obj='#c' deley='2.5'/><Item of='objList' obj='#b' deley='1'/><Item of='objList' obj='#a'/>
        <Node name='a'/><Node name='b'/><Node name='c'/></ActionDelayShow>)");
    // The checks fall at 0.9, 1.1, 2.4 and 2.6 seconds. Each delay counts from the common start:
    // added up in list order, 'b' would wait until 3.5.
    for (const auto& [wait, shown] : {std::pair{0.9, 1}, {0.2, 2}, {1.3, 2}, {0.2, 3}}) {
        game.wait(wait);
        EXPECT_EQ(std::ranges::count_if(parent->children(), [](const auto& child) { return child->isActive(); }),
                  shown);
    }
}

TEST_F(MotionTest, AWandererNeverStaysOnItsPoint) {
    const Ref<Node> node = place(R"(<ActionRandomMove autoPlay='true'><Item of='allPoints' pos='1 0' time='0.49'/>
        <Item of='allPoints' pos='2 0' time='0.49'/><Item of='allPoints' pos='3 0' time='0.49'/></ActionRandomMove>)");
    // Starts the checks in the middle of a stay. They are 0.5 seconds apart against 0.49 for a
    // point, so ten of them drift by 0.1 at most and each meets the next point.
    game.wait(0.25);
    for (int hop = 0; hop < 10; ++hop) {
        const float before = node->localPosition().x;
        game.wait(0.5);
        EXPECT_NE(node->localPosition().x, before);
    }
}

TEST_F(MotionTest, PulsesFlightsAndBlendsEndWhereTheyShould) {
    const Ref<Node> once = place("<Node/>"), thrice = place("<Node/>"), shaken = place("<AT_ActionShake/>");
    const Ref<Node> flying = place("<ActionFly/>"), tinted = place("<Image class='ActionColorFill' color='#00ff00'/>");
    ActionBreathe::add(once, 3, 1);
    ActionBreathe::add(thrice, 3, 3);
    shaken->get<AT_ActionShake>()->shake(countEnd());
    flying->get<ActionFly>()->fly({1, 2}, countEnd());
    tinted->get<ActionColorFill>()->ColorFillByStartColor({1, 0, 0});

    game.wait(0.1);
    EXPECT_GT(once->scale().x, 1.05f);
    // Of the two pulses, the one added with 3 as its last argument has not begun yet; it is seen
    // growing at 1.6 seconds.
    EXPECT_EQ(thrice->scale().x, 1);
    // The shake stretches the node in height only.
    EXPECT_EQ(shaken->scale().x, 1);
    EXPECT_GT(shaken->scale().y, 1);
    game.wait(1.5);
    EXPECT_GT(thrice->scale().x, 1.05f);
    // The target {1, 2} is in world units, and one of them makes 100 on the canvas.
    EXPECT_EQ(flying->canvasPosition(), Vec2(100, 200));
    EXPECT_EQ(tinted->get<Image>()->color(), Color(0, 1, 0));
    // The shake and the flight each report one end.
    EXPECT_EQ(ends, 2);
}

TEST_F(MotionTest, AnIdleJumpWaitsForQuietAndAStoppedJumpFinishes) {
    const Ref<Node> idle = place("<BottomButtonAnim/>"), eager = place("<BreatheAnim/>");
    eager->get<BreatheAnim>()->SetAnimator(true);
    game.wait(0.2);
    EXPECT_GT(eager->scale().x, 1.15f);
    eager->get<BreatheAnim>()->SetAnimator(false);

    game.wait(2);
    tapAt({300, 300});
    // Covers two rules. The tap restarts the wait for quiet: counted from the placing, a jump
    // after three seconds would come 0.8 seconds from here. The stopped jump has also run out and
    // left its node at scale 1, not halfway.
    EXPECT_FALSE(game.waitUntil([&] { return idle->scale().x != 1 || eager->scale().x != 1; }, 2.9));
    game.wait(0.3);
    EXPECT_GT(idle->scale().x, 1.1f);
}

TEST_F(MotionTest, CloudsCrossTheWholeScreen) {
    const Ref<Node> cloud = place("<Cloud/>");
    const auto isAtAnEdge = [&] { return std::abs(cloud->localPosition().x) > 455; };
    ASSERT_TRUE(game.waitUntil(isAtAnEdge, 600));
    const float side = cloud->localPosition().x;
    EXPECT_NE(cloud->child(0)->isActive(), cloud->child(1)->isActive());
    // A negative product means that the cloud is now beyond the opposite edge.
    EXPECT_TRUE(game.waitUntil([&] { return isAtAnEdge() && cloud->localPosition().x * side < 0; }, 60));
}

TEST_F(MotionTest, AnEffectReportsItsEndOnceForEachPlay) {
    const Ref<Node> effect =
        place("<Particles class='ParticleSystemControl' startDelay='0.5' rate='5' lifetime='1 2'/>");
    const auto control = effect->get<ParticleSystemControl>();
    control->setEndCall([&] { ++ends, effect->setActive(false); });
    // The last particle can live until 0.5 + 2 = 2.5 seconds, so the end is looked for between 2.4
    // and 2.6.
    game.wait(2.4);
    EXPECT_EQ(ends, 0);
    game.wait(0.2);
    EXPECT_EQ(ends, 1);

    effect->setActive(true);
    control->Play();
    // The node is switched off right after Play, and the end of this play is still reported, once.
    effect->setActive(false);
    game.wait(3);
    EXPECT_EQ(ends, 2);
}

TEST_F(MotionTest, AnUnknownAnimationGivesAnEntryThatCanStillBeUsed) {
    // Writing speed through the result would crash if an unknown name gave a null entry.
    SkeletonAnimExtend::SetAnimationCustom(place("<Animator/>")->get<Animator>(), 0, "somersault", true)->speed = 2;
    EXPECT_EQ(Log::count("SkeletonAnimExtend SetAnimationCustom: "), 1);
}

}  // namespace
