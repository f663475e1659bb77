/*
 * Runs posted jobs one by one on its own thread. One mutex guards the queue and the ending flag,
 * and one condition variable wakes both the worker and those waiting for it to be idle, hence
 * notify_all.
 */
#include "platform/storage/DiskWorker.h"

DiskWorker::DiskWorker() : thread(&DiskWorker::work, this) {}

DiskWorker::~DiskWorker() {
    {
        const std::lock_guard lock(mutex);
        ending = true;
    }
    changed.notify_all();
    thread.join();
}

void DiskWorker::post(std::function<void()> job) {
    const std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
    changed.notify_all();
}

void DiskWorker::waitUntilIdle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return jobs.empty(); });
}

void DiskWorker::work() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [this] { return ending || !jobs.empty(); });
        // Ending counts only once the queue is empty, so jobs already posted still run.
        if (jobs.empty()) return;
        const auto job = std::move(jobs.front());
        lock.unlock();
        job();
        lock.lock();
        // The entry stays queued while its job runs unlocked, or waitUntilIdle would return before
        // the job was done.
        jobs.pop_front();
        changed.notify_all();
    }
}
