/*
 * These tests pin down the platform core: callbacks tied to an owner's life, enums and records
 * carried through JSON, ordered JSON objects, text patterns, dates and coroutines driven by
 * frames. Most build local values and compare exact results, so a change in spelling, order or
 * rounding shows up as a failure. The log, the frame clock with its routines, and the copy counter
 * live outside a single test, so the tests that depend on the first two clear or reset them.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "enums/BattleType.h"
#include "platform/core/DateTime.h"
#include "platform/core/Fields.h"
#include "platform/core/Format.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Json.h"
#include "platform/core/PerRun.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"

namespace {

using testing::ElementsAre;

struct Counter : Object {
    void add(int amount) { total += amount; }
    void subtract(int amount) { total -= amount; }
    int total = 0;
};

TEST(Callback, ComparesByOwnerAndMethodAndDiesWithItsOwner) {
    auto counter = std::make_unique<Counter>();
    Counter other;
    const Callback<int> add(counter.get(), &Counter::add);
    EXPECT_EQ(add, Callback<int>(counter.get(), &Counter::add));
    EXPECT_NE(add, Callback<int>(counter.get(), &Counter::subtract));
    EXPECT_NE(add, Callback<int>(&other, &Counter::add));

    // The handle is taken while the owner lives, since it must notice the later reset: it then
    // turns false and throws on access, whereas calling the callback quietly does nothing.
    const Ref<Counter> handle = counter.get();
    add(2);
    EXPECT_EQ(handle->total, 2);
    counter.reset();
    add(2);
    EXPECT_TRUE(add.ownerGone());
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->add(1), std::runtime_error);
}

TEST(Signal, SurvivesListenersThatFailOrRemoveOthers) {
    Log::clear();
    Counter removed, last;
    Signal<int> signal;
    // The first listener removes the third while the signal is still calling its list. The removal
    // finds its target through an equal callback built on the spot, and the removed listener must
    // not run in that same round.
    signal.add([&](int) { signal.remove({&removed, &Counter::add}); });
    signal.add([](int) { throw std::runtime_error("burnt"); });
    signal.add({&removed, &Counter::add});
    signal.add({&last, &Counter::add});
    signal(3);
    EXPECT_EQ(removed.total, 0);
    EXPECT_EQ(last.total, 3);
    // One entry exactly: the throwing listener is logged and skipped over, and the removed one
    // adds no failure.
    EXPECT_THAT(Log::failures(), ElementsAre("InvokeSafe error: burnt"));
}

// Sour follows Sweet, so its value is 5, which is the number expected in the JSON below.
NAMED_ENUM(Flavor, Plain = -1, Sweet = 4, Sour);

struct Topping {
    float FIELD(price, 0.99f);
};
struct Dish {
    int FIELD(id);
};
struct Cake : Dish {
    Topping FIELD(top);
    OrderedMap<Flavor, std::vector<int>> FIELD(layers);
    std::shared_ptr<Topping> FIELD_AS(extra, "_extra");
    Flavor FIELD(flavor, Flavor::Sour);
    // Declared without FIELD, so it must not appear in the JSON.
    int notSaved = 7;
};

// Saves are keyed by the boards' names, which a helper numbers in runs of a hundred.
TEST(Enums, NumberedRunsKeepTheirNamesAndValues) {
    // The samples sit at the ends of the runs and where the number gains a digit, such as 9 to 10.
    const std::vector<std::pair<std::string, int>> members = {
        {"battle", 0},        {"battleCopy1", 1},     {"battleCopy9", 9},         {"battleCopy10", 10},
        {"battleCopy57", 57}, {"battleCopy100", 100}, {"tower201", 201},          {"tower210", 210},
        {"tower299", 299},    {"tower300", 300},      {"battleReward1001", 1001}, {"battleReward1100", 1100}};
    for (const auto& [name, value] : members) {
        EXPECT_EQ(enumName(BattleType{value}), name);
        EXPECT_EQ(parseEnum<BattleType>(name), BattleType{value});
    }
    // Three runs (1 to 100, 201 to 300, 1001 to 1100) give 300 values; battle, at 0, is among the
    // other five.
    EXPECT_EQ(enumValues<BattleType>().size(), 5 + 3 * 100);
    EXPECT_FALSE(isNamed(BattleType{101}));
    EXPECT_FALSE(isNamed(BattleType{200}));
}

TEST(Fields, RecordsKeepOrderAndDefaultsThroughJson) {
    // The input tests leniency: "ID" matches id despite its case, the key "-1" stands for Plain,
    // and an unknown member is ignored. Absent members keep their defaults.
    const auto cake = fromJsonText<Cake>(R"({"ID":3,"layers":{"Sour":[1],"-1":[]},"unknown":1})");
    // The base's id comes first, and layers keep the order of the input. An enum is written by
    // name as a key but by number as a value.
    EXPECT_EQ(toJsonText(cake),
              R"({"id":3,"top":{"price":0.99},"layers":{"Sour":[1],"Plain":[]},"_extra":null,"flavor":5})");
    // In turn: a fraction for an int, a number above 2147483647, an array where a map belongs, an
    // array where a record belongs, and text that is cut short.
    for (const char* bad : {R"({"id":1.5})", R"({"id":3000000000})", R"({"layers":[]})", "[]", "{"}) {
        EXPECT_ANY_THROW(fromJsonText<Cake>(bad)) << bad;
    }
    // The brackets balance, so it is the depth of nesting that has to be refused.
    EXPECT_ANY_THROW(json::parse(std::string(100, '[') + std::string(100, ']')));
}

// An object of `members` members, each named by its number.
std::string wideObject(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += fmt::format("{}\"k{}\":{}", i ? "," : "", i, i);
    return text + "}";
}

// The processor time this thread has used, which does not grow while the thread waits for a busy machine.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The quickest of five readings of the whole object, each member looked up by its name.
double secondsToRead(const std::string& text, int members) {
    double quickest = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double start = threadSeconds();
        const auto object = json::parse(text);
        for (int i = 0; i < members; i += 97) EXPECT_EQ(*json::findMember(*object, fmt::format("k{}", i)), i);
        // Read while the object is still alive, so freeing it is not part of the time.
        quickest = std::min(quickest, threadSeconds() - start);
    }
    return quickest;
}

TEST(Json, AWideObjectCostsInProportionToItsMembers) {
    constexpr int few = 10'000, many = 16 * few;
    const double ratio = secondsToRead(wideObject(many), many) / secondsToRead(wideObject(few), few);
    // Sixteen times the members take about sixteen times as long; a search from the front for each would take 256.
    // The bound leaves room for a busy machine, whose noise is of the linear kind.
    EXPECT_LT(ratio, 80) << "reading " << many << " members took " << ratio << " times as long as " << few;
}

TEST(Json, MembersKeepTheirOrderThroughEveryChange) {
    // From 40 members, one is added and two erased, leaving 39: k1 to k38 at places 0 to 37, and
    // "new" at 38. Lookups after the erasures must follow the shifted places.
    Json object = *json::parse(wideObject(40));
    object["k3"] = "again";
    object["new"] = 1;
    object.erase("k0");
    object.erase(object.find("k39"));
    const Json copy = object;
    Json moved = std::move(object);
    for (const Json* each : std::initializer_list<const Json*>{&copy, &moved}) {
        EXPECT_EQ(json::memberCount(*each), 39u);
        EXPECT_EQ(json::memberName(*each, 0), "k1");
        EXPECT_EQ(json::memberName(*each, 38), "new");
        EXPECT_EQ(*json::findMember(*each, "k3"), "again");
        EXPECT_EQ(*json::findMember(*each, "k38"), 38);
        EXPECT_FALSE(json::findMember(*each, "k0") || json::findMember(*each, "k39"));
    }
    EXPECT_EQ(copy, moved);
    // A repeated name keeps the first place and the last value, as before.
    EXPECT_EQ(json::dump(*json::parse(R"({"b":1,"a":2,"b":3})")), R"({"b":3,"a":2})");
}

// A value that counts the copies made of it.
struct Counted {
    Counted() = default;
    Counted(const Counted& other) : id(other.id) { ++copies; }
    // Moves must be noexcept, because standard containers such as std::vector copy instead when a
    // throwing move could leave growth half done.
    Counted(Counted&&) noexcept = default;
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    int id = 0;
    static inline int copies = 0;
};

// Growing moves the members' values: a copy of each, value and all, at every growth made reading a wide object slow.
TEST(Json, AnObjectGrowsWithoutCopyingItsValues) {
    IndexedMembers<std::string, Counted> members;
    for (int i = 0; i < 100; ++i) members[fmt::format("member {}", i)].id = i;
    EXPECT_EQ(Counted::copies, 0);
    for (int i = 0; i < 100; i += 9) EXPECT_EQ(members.at(fmt::format("member {}", i)).id, i);
    EXPECT_EQ(members.begin()->first, "member 0");

    // A value that is one of its own members, as it grows.
    IndexedMembers<std::string, std::string> texts;
    for (int i = 0; i < 4; ++i) texts[fmt::format("text {}", i)] = std::string(40, 'a');
    // The argument refers into the container itself, so if this insertion grows the storage, the
    // value has to be taken before the old members are moved away or freed.
    texts.emplace(std::string("text 4"), std::move(texts.at("text 1")));
    EXPECT_EQ(texts.at("text 4"), std::string(40, 'a'));
}

TEST(Format, FillsPatternsAndSurvivesBadOnes) {
    EXPECT_EQ(formatText("{0:##0.00}%", 0.2f / 7 * 100), "2.86%");
    // 2.96 rounds to 3.0 and the optional digit drops out; 10 becomes 0A; doubled braces print as
    // single ones around the third argument.
    EXPECT_EQ(formatText("{1:X2}{0:0.#} {{{2}}}", 2.96, 10, true), "0A3 {True}");
    // 0.25 goes up to 0.3, not to the even 0.2, and -0.2 rounded to a whole number loses its sign.
    EXPECT_EQ(formatText("{0:f1} {1:N0} {2:D2} ${3} {4:f0}", 0.25f, -1234567, 5, 4.99f, -0.2),
              "0.3 -1,234,567 05 $4.99 0");
    // Index 1 has no argument and the last brace never closes, so the pattern comes back
    // unchanged.
    EXPECT_EQ(formatText("{1} {", 1), "{1} {");
}

TEST(DateTime, ParsesPrintsAndRefuses) {
    const DateTime leapDay = DateTime::parse("2024/2/29 7:05").value();
    EXPECT_EQ(leapDay.format("yyyyMMddHHmmss"), "20240229070500");
    // Days count from Sunday as 0, so 4 is Thursday; the day of the year is 31 + 29 = 60.
    EXPECT_EQ(leapDay.dayOfWeek(), 4);
    EXPECT_EQ(leapDay.dayOfYear(), 60);
    // The pattern holds no time, so the result is midnight and equals only the date part of 7:05.
    EXPECT_EQ(DateTime::parseExact("20240229", "yyyyMMdd"), leapDay.date());
    EXPECT_EQ(DateTime::fromStamp(-1).format(), "1969-12-31 23:59:59");
    EXPECT_EQ(DateTime().format(), "0001-01-01 00:00:00");
    for (const char* bad : {"2023.2.29", "2024-13-01", "", "2024-01-01 24:00", "soon"})
        EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

struct Cook : Object {
    Routine boil() {
        steps += "b";
        co_await seconds(0.25f);
        throw std::runtime_error("boiled over");
    }
    Routine cook() {
        try {
            // The exception thrown after the wait inside boil surfaces here, in the routine that
            // awaits it.
            co_await boil();
        } catch (const std::exception&) {
            steps += "!";
        }
        co_await nextFrame();
        steps += "s";
    }
    std::string steps;
};

TEST(Routine, StartsAtOnceNestsAndEndsWithItsHost) {
    const auto frames = [](int count) {
        for (int i = 0; i < count; ++i) {
            // Time moves before the routines resume, so a wait sees the new frame's clock: 0.25
            // seconds are over at the third step of 0.1, not the second.
            FrameTime::advance(0.1f);
            Routines::resume(Wait::Phase::AfterUpdates);
        }
    };
    Cook cook;
    auto gone = std::make_unique<Cook>();
    const RoutineHandle handle = Routines::start(&cook, cook.cook());
    const RoutineHandle orphan = Routines::start(gone.get(), gone->cook());
    // The orphan has already run to its first wait, and its body uses the destroyed cook, so it
    // must never be resumed.
    gone.reset();
    EXPECT_EQ(cook.steps, "b");
    frames(3);
    EXPECT_EQ(cook.steps, "b!");
    EXPECT_FALSE(orphan.isRunning());
    // The catch ended in a wait for the next frame, so the last step needs one more.
    frames(1);
    EXPECT_EQ(cook.steps, "b!s");
    EXPECT_FALSE(handle.isRunning());
    RunState::reset();
    EXPECT_EQ(FrameTime::frame(), 0);
}

}  // namespace
