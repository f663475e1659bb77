#include "platform/render/PictureWorkers.h"

PictureWorkers::PictureWorkers() {
    constexpr unsigned mostThreads = 4;
    while (threads.size() < std::clamp(std::thread::hardware_concurrency() / 2, 1u, mostThreads)) {
        threads.emplace_back([this](const std::stop_token& stop) { work(stop); });
    }
}

void PictureWorkers::add(Job job, bool isUrgent) {
    {
        const std::scoped_lock held(lock);
        (isUrgent ? urgent : ordinary).push_back(std::move(job));
    }
    hasWork.notify_one();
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
    while (hasWork.wait(held, stop, [this] { return !urgent.empty() || !ordinary.empty(); })) {
        std::deque<Job>& from = urgent.empty() ? ordinary : urgent;
        Job job = std::move(from.front());
        from.pop_front();
        held.unlock();
        job();
        held.lock();
    }
}
