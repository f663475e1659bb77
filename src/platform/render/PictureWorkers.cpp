#include "platform/render/PictureWorkers.h"

#include <pthread.h>
#include <unistd.h>
#include <algorithm>

#include "platform/render/Fonts.h"

namespace {

// The work read ahead and not yet known to be finished.
std::mutex readingsLock;
std::vector<std::shared_future<void>> readings;

}  // namespace

PictureWorkers::PictureWorkers(unsigned threadCount) {
    constexpr unsigned mostThreads = 4;
    if (threadCount == 0) threadCount = std::clamp(std::thread::hardware_concurrency() / 2, 1u, mostThreads);
    while (threads.size() < threadCount) {
        threads.emplace_back([this](const std::stop_token& stop) {
            // Named, so that what they use shows apart from the main thread's in the system's counts.
            pthread_setname_np(pthread_self(), "pictures");
            work(stop);
        });
    }
}

PictureWorkers& PictureWorkers::shared() {
    // A forked process has none of its parent's threads, so it starts threads of its own and leaves the others be.
    static pid_t owner = 0;
    static PictureWorkers* workers = nullptr;
    if (const pid_t self = getpid(); owner != self) {
        owner = self;
        workers = new PictureWorkers;
    }
    return *workers;
}

std::shared_future<void> PictureWorkers::readAhead(std::function<void()> job) {
    static std::once_flag waitsAtFork;
    std::call_once(waitsAtFork, [] { pthread_atfork(awaitReadings, nullptr, nullptr); });
    std::shared_future<void> done = shared().start(std::packaged_task<void()>(std::move(job)), false).share();
    const std::scoped_lock held(readingsLock);
    std::erase_if(readings, [](const std::shared_future<void>& reading) {
        return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    readings.push_back(done);
    return done;
}

void PictureWorkers::awaitReadings() {
    const std::scoped_lock held(readingsLock);
    for (const std::shared_future<void>& reading : readings) reading.wait();
    readings.clear();
}

void PictureWorkers::add(Job job, Kind kind) {
    {
        const std::scoped_lock held(lock);
        (kind == Kind::Urgent ? urgent : ordinary).push_back(std::move(job));
    }
    hasWork.notify_one();
}

void PictureWorkers::hasten(uint64_t tag) {
    const std::scoped_lock held(lock);
    const auto found = std::ranges::find(spare, tag, &std::pair<uint64_t, Job>::first);
    if (found == spare.end()) return;
    ordinary.push_back(std::move(found->second));
    spare.erase(found);
}

bool PictureWorkers::helpOnce() {
    std::unique_lock held(lock);
    if (urgent.empty()) return false;
    Job job = std::move(urgent.front());
    urgent.pop_front();
    held.unlock();
    job();
    return true;
}

void PictureWorkers::work(const std::stop_token& stop) {
    std::unique_lock held(lock);
    const auto hasAny = [this] { return !urgent.empty() || !ordinary.empty() || !spare.empty(); };
    while (true) {
        if (!hasAny()) {
            // A burst of glyphs is over: the faces opened for it need not stay.
            held.unlock();
            Fonts::closeSpareSets();
            held.lock();
        }
        if (!hasWork.wait(held, stop, hasAny)) return;
        Job job;
        if (std::deque<Job>& from = !urgent.empty() ? urgent : ordinary; !from.empty()) {
            job = std::move(from.front());
            from.pop_front();
        } else {
            job = std::move(spare.front().second);
            spare.pop_front();
        }
        held.unlock();
        job();
        held.lock();
    }
}
