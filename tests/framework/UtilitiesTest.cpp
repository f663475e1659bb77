/*
 * Checks the general helpers: random picks, text splitting and formatting, curves, values attached
 * to objects, pools and the state machine. The tests share no state of their own, and most of them
 * aim at boundaries, where similar helpers give different results for empty, broken or excess
 * input. Those differences are part of the contract: making two splitters or formats agree would
 * change what their callers get.
 */
#include "framework/containers/MonoPool.h"
#include "framework/containers/ObjectPool.h"
#include "framework/containers/StateMachine.h"
#include "framework/language/LanguageManager.h"
#include "framework/time/GTimeUtils.h"
#include "framework/time/TimeUtils.h"
#include "framework/utils/EnumExtend.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/InterfaceExtend.h"
#include "framework/utils/ListExtend.h"
#include "framework/utils/MBezier.h"
#include "framework/utils/ObjectExtend.h"
#include "framework/utils/StringExtend.h"
#include "platform/scene/Node.h"
#include "support/BareTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace Pantry {
// The default of an interface is found by its name without the leading I: IShelf has Shelf, while
// IJar has no Jar.
struct IShelf : Object {};
struct Shelf : IShelf {};
struct IJar : Object {};
}  // namespace Pantry

namespace {

using UtilitiesTest = BareTest;

// RandomListByWeight reads the weight of an entry through GetWeight.
struct Prize {
    int weight = 0;
    int GetWeight() const { return weight; }
};

TEST_F(UtilitiesTest, EveryWeightedPickGivesEachEntryItsShare) {
    const std::vector<int> weights = {0, 1, 0, 2, 1};
    // The same weights as above, except for 50 at index 2. The third pick excludes that index, so
    // all three must give the same shares.
    const std::vector<Prize> prizes = {{0}, {1}, {50}, {2}, {1}};
    const std::function<int()> picks[] = {
        [&] { return GUtils::getWeightRandomIndex(weights); },
        [&] { return ListExtend::_weight(weights); },
        [&, hit = 0]() mutable { return GUtils::RandomListByWeight(prizes, {2}, hit), hit; },
    };
    for (const auto& pick : picks) {
        std::vector<int> wins(weights.size());
        for (int draw = 0; draw < 4000; ++draw) ++wins.at(pick());
        // The weights add up to 4, so 4000 draws give about 1000 wins for each unit of weight,
        // within a tenth. For weight 0 the tolerance is 0 as well: a single win fails.
        for (size_t i = 0; i < wins.size(); ++i) EXPECT_NEAR(wins[i], weights[i] * 1000, weights[i] * 100);
    }

    int hit = 0;
    // When all weights are zero, the first index is returned.
    EXPECT_EQ(GUtils::getWeightRandomIndex({0, 0}), 0);
    GUtils::RandomListByWeight(std::vector<Prize>{{4}, {0}}, {0}, hit);
    // With index 0 excluded, the remaining entry is chosen in spite of its weight of 0. The result
    // is -1 once every entry is excluded.
    EXPECT_EQ(hit, 1);
    GUtils::RandomListByWeight(std::vector<Prize>{{4}}, {0}, hit);
    EXPECT_EQ(hit, -1);
}

TEST_F(UtilitiesTest, DistinctPicksLoseAndRepeatNothing) {
    std::vector<int> list = {1, 2, 3, 4};
    EXPECT_THAT(GUtils::RandomListByCount(list, 4), testing::UnorderedElementsAreArray(list));
    // Asking for more than there is gives nothing at all, not a shorter list.
    EXPECT_THAT(GUtils::RandomListByCount(list, 5), IsEmpty());

    // Elements in braces are evaluated from left to right, so the four calls empty the list in
    // this order, and the next pop throws.
    const std::vector<int> taken = {ListExtend::Pop(list), ListExtend::RandomPop(list), ListExtend::RandomPopFast(list),
                                    ListExtend::RandomPopFast(list)};
    EXPECT_THAT(taken, testing::UnorderedElementsAre(1, 2, 3, 4));
    EXPECT_ANY_THROW(ListExtend::RandomPop(list));
}

TEST_F(UtilitiesTest, EachSplitterFailsInItsOwnWay) {
    EXPECT_THAT(GUtils::strSplit2Int(" 1,+2,-3", ','), ElementsAre(1, 2, -3));
    // The result keeps its length of three, but from the unreadable entry on all numbers stay 0,
    // even the readable 3.
    EXPECT_THAT(GUtils::strSplit2Int("1,,3", ','), ElementsAre(1, 0, 0));
    EXPECT_THAT(GUtils::strSplit2Int("", ','), IsEmpty());
    // This one cuts the list off at the first entry it can't read; 99999999999 does not fit an
    // int.
    EXPECT_THAT(GUtils::SplitStringToIntList("4|5|99999999999|6", '|'), ElementsAre(4, 5));
    EXPECT_THAT(GUtils::SplitStringToFloatList("0.5|x|1", '|'), ElementsAre(0.5f));
    EXPECT_THAT(GUtils::SplitStringToStringList("a||b", '|'), ElementsAre("a", "", "b"));
    // With a string as separator empty parts are dropped, while the character version above keeps
    // them.
    EXPECT_THAT(GUtils::SplitStringToStringList("--a----b", "--"), ElementsAre("a", "b"));
    // Each row is made two numbers wide: the 9 is cut off, and the missing number after 3 becomes
    // 0.
    EXPECT_THAT(StringExtend::ToInt("1:2:9|3", 2, '|', ':'), ElementsAre(ElementsAre(1, 2), ElementsAre(3, 0)));
    EXPECT_EQ(Log::count("[strSplit2Int] invalid str:"), 1);
}

TEST_F(UtilitiesTest, ShortFormatsChangeAtTheirBoundaries) {
    using namespace GUtils;
    const Language::LanguageData daysAndHours{.value = "{0}d {1}h"};
    // The limits belong to the smaller unit: 60 is still "60s" and 3600 still "60m", while 3601
    // gives "1h". Hours run on past a day up to 47:59:59. 3725.9 seconds lose their fraction and
    // are 1 hour, 2 minutes and 5 seconds. A colour of six digits gets full alpha, and an
    // unreadable one becomes white.
    const std::pair<std::string, const char*> cases[] = {
        {GetFormatTime(-5), "00:00"},
        {GetFormatTime(59, true), "00:00:59"},
        {GetFormatTime(3600), "01:00:00"},
        {GetFormatTime(172'799), "47:59:59"},
        {GetFormatTime(172'800), "2d "},
        {GetSpeedTime(60), "60s"},
        {GetSpeedTime(3600), "60m"},
        {GetSpeedTime(3601), "1h"},
        {GetSpeedTime(5400), "1.5h"},
        {GetSpeedTime(86'400), "24h"},
        {GetSpeedTime(86'401), "1d"},
        {SetNumberValueUnit(9999), "9999"},
        {SetNumberValueUnit(10'000), "10.0k"},
        {GTimeUtils::getFormatMinutes(60), "60m"},
        {GTimeUtils::getFormatMinutes(61), "1.0h"},
        {Velmo::Time::TimeUtils::GetTimeStringBySeconds(3725.9, daysAndHours), "01:02:05"},
        {Velmo::Time::TimeUtils::GetTimeStringBySeconds(90'000, daysAndHours), "1d 1h"},
        {ColorToHex(HexToColor("12ab34")), "12AB34FF"},
        {ColorToHex(HexToColor("12ab3480")), "12AB3480"},
        {ColorToHex(HexToColor("carrot")), "FFFFFFFF"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST_F(UtilitiesTest, RangesOrderTheirBoundsAndCurvesKeepTheirEnds) {
    // A number on the bound counts as inside here, and with both flags false it does not. The
    // bounds may come in either order, as the 10 and 3 below show.
    EXPECT_TRUE(GUtils::CheckNumberBetween(5, -1, 5, true, false));
    EXPECT_FALSE(GUtils::CheckNumberBetween(5, 5, -1, false, false));
    EXPECT_TRUE(GUtils::CheckNumberBetween(7, 10, 3, false, false));
    // The middle point is an offset from the start, so the control point is (3, 4, 0). Halfway, x
    // is 2/4 + 3/2 + 4/4 = 3 and y is 4/2 = 2.
    EXPECT_THAT(MBezier::CreatorBy({2, 0, 0}, {1, 4, 0}, {4, 0, 0}, 2),
                ElementsAre(Vec3(2, 0, 0), Vec3(3, 2, 0), Vec3(4, 0, 0)));
}

TEST_F(UtilitiesTest, AttachedValuesGoOneByOneAndNeverPassToAnotherObject) {
    std::optional<Object> slot(std::in_place);
    ObjectExtend::SetCustomData(ObjectExtend::SetCustomData(&*slot, 7), "note");
    // Clears the text, which was attached last, and leaves the number.
    ObjectExtend::ClearCustomData(&*slot);
    EXPECT_FALSE(ObjectExtend::GetCustomString(&*slot));
    EXPECT_EQ(ObjectExtend::GetCustomInt(&*slot), 7);

    // Builds a new Object at the same address, so an address alone must not be enough to find a
    // value.
    slot.emplace();
    EXPECT_EQ(ObjectExtend::GetCustomInt(&*slot), 0);
}

TEST_F(UtilitiesTest, AttachedValuesKeepNoObjectAliveAndGoWithIt) {
    auto record = std::make_shared<int>(1);
    const std::weak_ptr<int> watched = record;
    ObjectExtend::SetCustomData(record, 5);
    EXPECT_EQ(ObjectExtend::GetCustomInt(record), 5);
    record.reset();
    EXPECT_TRUE(watched.expired());

    // The allocator hands a freed record's place to the next one of its size.
    auto first = std::shared_ptr<int>(new int(1));
    // The ints come from new and not from make_shared, which would put value and control block in
    // one piece of memory: a weak_ptr kept to the old record would then hold its place, and it
    // could not be reused.
    ObjectExtend::SetCustomData(first, 7);
    first.reset();
    const auto later = std::shared_ptr<int>(new int(2));
    EXPECT_EQ(ObjectExtend::GetCustomInt(later), 0);

    // Pictures and screens come and go all day: the values of those gone do not pile up.
    for (int i = 0; i < 1000; ++i) {
        ObjectExtend::SetCustomData(std::make_shared<int>(i), i);
        const Object object;
        ObjectExtend::SetCustomData(&object, i);
    }
    // The loop attached 2000 values to objects that are all gone. Some may linger until they are
    // cleared out, but their number must stay bounded.
    EXPECT_LE(ObjectExtend::attachedCount(), 128u);
}

TEST_F(UtilitiesTest, AnInterfaceFindsItsDefaultByName) {
    // C++ can't find a class by its name at run time, so a default has to be registered first.
    InterfaceExtend::registerClass<Pantry::Shelf>();
    EXPECT_TRUE(InterfaceExtend::GetInterfaceDefaultExtend<Pantry::IShelf>());
    EXPECT_FALSE(InterfaceExtend::GetInterfaceDefaultExtend<Pantry::IJar>());
    EXPECT_EQ(Log::count("[ Pantry::IJar ] default extend [ Pantry::Jar ]"), 1);
}

TEST_F(UtilitiesTest, PoolsHandBackWhatWasGivenToThem) {
    MonoPool<Node> nodes;
    const Ref<Node> first = Node::create("first"), second = Node::create("second");
    for (const Ref<Node>& node : {first, second, first, Ref<Node>()}) nodes.Put(node);
    // Four were put in, but the repeated node and the empty Ref are not taken. The node put in
    // last comes out first.
    EXPECT_EQ(nodes.Size(), 2);
    EXPECT_EQ(nodes.Get(), second);

    int made = 0;
    ObjectPool<int> numbers([&] { return std::make_shared<int>(++made); }, 2);
    const std::vector items = {numbers.Get(), numbers.Get(), numbers.Get()};
    numbers.Release(items[0]);
    numbers.Release(items[0]);
    // The 2 given to the pool is no limit on Get: the third call still makes a new item.
    EXPECT_EQ(*items[2], 3);
    EXPECT_EQ(numbers.Get(), items[0]);
    // The second release of the same item is refused and logged. Accepted, it could hand one item
    // to two users.
    EXPECT_EQ(Log::count("This object pool does not contain"), 1);
}

NAMED_ENUM(Oven, Cold, Hot, Broken, Unlisted);

// Each step writes itself into the story, so the order of exit, entry and execution can be read
// from one string. Check refuses Broken.
struct OvenState : BaseState<std::string, Oven> {
    explicit OvenState(Oven value) : value(value) {}
    Oven getState() const override { return value; }
    bool Check(std::string&) override { return value != Oven::Broken; }
    void Enter(std::string& story) override { story += "+" + enumName(value); }
    void Execute(std::string& story) override { story += "!"; }
    void Exit(std::string& story) override { story += "-" + enumName(value); }
    Oven value;
};

TEST_F(UtilitiesTest, AStateMachineLeavesBeforeItEntersAndMayBeRefused) {
    std::string story;
    StateMachine<std::string, Oven> machine(story);
    for (const Oven value : {Oven::Cold, Oven::Hot, Oven::Broken})
        machine.registerState(std::make_unique<OvenState>(value), value);
    machine.onSatateChange.add([&](auto&) { story += ' '; });

    machine.changeState(Oven::Cold);
    machine.changeState(EnumExtend::_type<Oven>("Hot"));
    // The refusal comes before the current state is left, so neither this call nor the
    // unregistered state below adds anything to the story.
    EXPECT_FALSE(machine.changeState(Oven::Broken));
    EXPECT_FALSE(machine.changeState(Oven::Unlisted));
    // Going back is a change like the others, with exit, entry and notice, and it makes Hot the
    // previous state.
    machine.RevertToPreviousState();
    machine.update();
    EXPECT_EQ(story, "+Cold -Cold+Hot -Hot+Cold !");
    EXPECT_EQ(machine.GetPreviousEnumState(), Oven::Hot);
}

}  // namespace
