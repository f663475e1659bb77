#include "platform/scene/Ahead.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "platform/core/PerRun.h"
#include "platform/render/ParsedAhead.h"
#include "platform/render/PictureWorkers.h"

namespace {

class AheadTest : public testing::Test {
protected:
    void TearDown() override { RunState::reset(); }
};

// Jobs run in the order asked for while the time lasts; one that fails leaves the others be, and none starts with
// less time left than a job may take, nor once one has run past the time.
TEST_F(AheadTest, RunsJobsInTurnWhileTimeIsLeft) {
    using namespace std::chrono_literals;
    std::vector<int> done;
    Ahead::add([&] { done.push_back(1); });
    Ahead::add([] { throw std::runtime_error("a template that cannot be read"); });
    Ahead::add([&] { done.push_back(3); });
    Ahead::add([&] { std::this_thread::sleep_for(300ms); });
    Ahead::add([&] { done.push_back(5); });

    EXPECT_EQ(Ahead::work(Ahead::Clock::now() + Ahead::longestJob / 2), 0);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(Ahead::work(Ahead::Clock::now() + 250ms), 4) << "up to the one that ran past the time";
    EXPECT_EQ(done, (std::vector{1, 3}));
    EXPECT_FALSE(Ahead::isEmpty());
    EXPECT_EQ(Ahead::work(Ahead::Clock::now() + 10s), 1);
    EXPECT_EQ(done, (std::vector{1, 3, 5}));
    EXPECT_TRUE(Ahead::isEmpty());
}

// Work for what is not shown yet, such as pictures held ready for a dialog, waits behind what a screen shown now asks
// for, urgent or not, even when it was asked for first: a screen's faint pictures do not queue behind a dialog's. One
// that shows after all, not begun yet, goes behind what shows instead.
TEST_F(AheadTest, SpareWorkOnThePictureThreadsWaitsBehindAllOtherWork) {
    PictureWorkers workers(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex lock;
    std::vector<std::string> done;
    const auto job = [&](std::string name) {
        return std::packaged_task<void()>([&, name = std::move(name)] {
            const std::scoped_lock held(lock);
            done.push_back(name);
        });
    };
    // The one thread is busy until the rest has been asked for.
    std::future<void> busy = workers.start(std::packaged_task<void()>([released] { released.wait(); }), false);
    std::vector<std::future<void>> asked;
    asked.push_back(workers.startSpare(job("held 1"), 1));
    asked.push_back(workers.startSpare(job("held 2"), 2));
    asked.push_back(workers.startSpare(job("held 3"), 3));
    asked.push_back(workers.start(job("faint"), false));
    asked.push_back(workers.start(job("urgent"), true));
    workers.hasten(2);
    workers.hasten(4);
    asked.push_back(workers.start(job("glyphs"), false));
    release.set_value();
    busy.wait();
    for (std::future<void>& each : asked) each.wait();
    EXPECT_EQ(done, (std::vector<std::string>{"urgent", "faint", "held 2", "glyphs", "held 1", "held 3"}));
}

int digits(const std::string& text) {
    if (text.empty()) throw std::runtime_error("nothing to read");
    return std::stoi(text);
}

// What a file parses to on a picture thread is taken only by who reads that file with the same text, once.
TEST(ParsedAheadTest, IsTakenForTheSameFileAndTextAlone) {
    const struct {
        const char *file, *text;
        std::optional<int> taken;
    } cases[] = {{"a", "12", 12}, {"b", "12", std::nullopt}, {"a", "13", std::nullopt}};
    for (const auto& [file, text, taken] : cases) {
        ParsedAhead<int> ahead;
        ahead.start("a", "12", digits);
        EXPECT_EQ(ahead.take(file, text), taken) << file << " " << text;
        EXPECT_EQ(ahead.take("a", "12"), std::nullopt);
    }
    // A text that cannot be parsed is left to be parsed where it is needed, which tells what is wrong with it.
    ParsedAhead<int> faulty;
    faulty.start("a", "", digits);
    EXPECT_EQ(faulty.take("a", ""), std::nullopt);
    PictureWorkers::awaitReadings();
}

}  // namespace
