#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// A few threads that decode pictures and draw glyphs. Urgent work goes first, in the order asked, and the thread that
// waits for it may lend a hand; spare work, for what is not shown yet, goes last.
class PictureWorkers {
public:
    // As many threads as half the processors, four at most, unless told.
    explicit PictureWorkers(unsigned threadCount = 0);

    // The threads that every picture shares. Only the main thread asks for them.
    static PictureWorkers& shared();

    template <class Result>
    std::future<Result> start(std::packaged_task<Result()> job, bool isUrgent) {
        std::future<Result> result = job.get_future();
        add(Job(std::move(job)), isUrgent ? Kind::Urgent : Kind::Ordinary);
        return result;
    }
    // Work for what is not shown yet, such as the pictures held ready for a dialog that may open: it waits behind all
    // other work, asked for before it or after, so that what a screen shown now asks for, faint pictures that may come
    // a frame later included, does not wait for it. Known by that tag, such as the picture's key, until it starts.
    template <class Result>
    std::future<Result> startSpare(std::packaged_task<Result()> job, uint64_t tag) {
        std::future<Result> result = job.get_future();
        {
            const std::scoped_lock held(lock);
            spare.push_back({tag, Job(std::move(job))});
        }
        hasWork.notify_one();
        return result;
    }
    // The spare work of that tag that has not started, as what it prepares shows now after all, goes behind the
    // ordinary work asked for so far instead of behind all of it.
    void hasten(uint64_t tag);
    // Memory this large takes the system a while to take back, which the main thread should not wait for.
    static constexpr size_t largeBytes = 256 << 10;
    // Lets go of it on a picture thread, behind the work asked for before.
    template <class Held>
    void letGo(Held held) {
        add(Job([held = std::move(held)]() mutable { [[maybe_unused]] const Held gone = std::move(held); }),
            Kind::Ordinary);
    }
    // Starts work that the run needs soon, such as a table that the game reads as it starts, behind the work asked for
    // before. What it reads may go with the run, so the run's end waits for it (`awaitReadings`), and so does a fork,
    // whose process would otherwise wait for ever for a thread that it does not have.
    static std::shared_future<void> readAhead(std::function<void()> job);
    // Waits for all such work begun in this process.
    static void awaitReadings();
    // Does urgent work on this thread as well until the result is there.
    template <class Result>
    Result await(std::future<Result>& result) {
        while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready && helpOnce()) continue;
        return result.get();
    }

private:
    using Job = std::packaged_task<void()>;
    enum class Kind { Urgent, Ordinary };

    void add(Job job, Kind kind);
    // Returns whether there was urgent work left.
    bool helpOnce();
    void work(const std::stop_token& stop);

    std::mutex lock;
    std::condition_variable_any hasWork;
    std::deque<Job> urgent;
    std::deque<Job> ordinary;
    std::deque<std::pair<uint64_t, Job>> spare;
    // Last, so that they are stopped before what they use is gone.
    std::vector<std::jthread> threads;
};
