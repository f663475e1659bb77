#include "platform/render/PictureWorkers.h"

PictureWorkers::PictureWorkers() {
    constexpr unsigned mostThreads = 4;
    while (threads.size() < std::clamp(std::thread::hardware_concurrency() / 2, 1u, mostThreads)) {
        threads.emplace_back([this](const std::stop_token& stop) { work(stop); });
    }
}

std::future<Bitmap> PictureWorkers::start(Job job) {
    std::future<Bitmap> result = job.get_future();
    {
        const std::scoped_lock held(lock);
        jobs.push_back(std::move(job));
    }
    hasWork.notify_one();
    return result;
}

void PictureWorkers::work(const std::stop_token& stop) {
    std::unique_lock held(lock);
    while (hasWork.wait(held, stop, [this] { return !jobs.empty(); })) {
        Job job = std::move(jobs.front());
        jobs.pop_front();
        held.unlock();
        job();
        held.lock();
    }
}
