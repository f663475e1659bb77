#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A thread that does slow writes in the order given, so that no frame waits for the disk. It finishes them all
// before it ends. Jobs must not throw.
class DiskWorker {
public:
    DiskWorker();
    ~DiskWorker();

    void post(std::function<void()> job);
    void waitUntilIdle();

private:
    void work();

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;  // The first is the one being done.
    bool ending = false;
    std::thread thread;
};
