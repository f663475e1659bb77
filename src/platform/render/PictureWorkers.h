#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/Sprite.h"

// A few threads that decode pictures, in the order asked.
class PictureWorkers {
public:
    using Job = std::packaged_task<Bitmap()>;

    PictureWorkers();

    std::future<Bitmap> start(Job job);

private:
    void work(const std::stop_token& stop);

    std::mutex lock;
    std::condition_variable_any hasWork;
    std::deque<Job> jobs;
    // Last, so that they are stopped before what they use is gone.
    std::vector<std::jthread> threads;
};
