/*
 * Runs a worker's Begin once and then its DoWork until a stop is requested, on a thread kept in a
 * per-run list. The list shares ownership of the worker, and entries that have ended are swept out
 * when the next worker starts. An exception from the work ends the run and leaves its message in
 * the error field.
 */
#include "assets/download/ThreadWorker.h"

#include <list>
#include <thread>

#include "platform/core/PerRun.h"

namespace {

// Dropping one stops its worker and waits for it, so no thread outlives the game.
struct WorkerThread {
    WorkerThread(std::shared_ptr<ThreadWorker> worker, std::function<void()> body)
        : worker(std::move(worker)), thread(std::move(body)) {}
    // The jthread joins in its own destructor, after this body, so the stop must be requested
    // first or the join could wait forever.
    ~WorkerThread() { worker->Stop(); }

    // Declared before the thread and so destroyed after it, which keeps the worker alive until the
    // join is over.
    std::shared_ptr<ThreadWorker> worker;
    std::jthread thread;
};

PerRun<std::list<WorkerThread>> threads;

}  // namespace

void ThreadWorker::StartWorker() {
    threads->remove_if([](const WorkerThread& running) { return running.worker->Stopped(); });
    try {
        threads->emplace_back(shared_from_this(), [this] { Run(); });
    } catch (const std::system_error& problem) {
        // No thread could be created, so the worker is marked as ended here, and OnStopped then
        // runs on the starter's thread.
        Stop();
        error = problem.what();
        SetStopped();
    }
}

void ThreadWorker::joinAll() {
    // This requests no stop, so a worker whose work neither calls Stop nor throws would hold the
    // caller here.
    for (WorkerThread& running : *threads) running.thread.join();
    threads->clear();
}

void ThreadWorker::Run() {
    try {
        Begin();
        while (!Stopping()) DoWork();
    } catch (const std::exception& problem) {
        error = problem.what();
    }
    SetStopped();
}

void ThreadWorker::SetStopped() {
    {
        const std::lock_guard lock(stopLock);
        stopped = true;
    }
    // Called after the lock is released, because the callback may ask Stopped() and the mutex is
    // not recursive.
    if (OnStopped) OnStopped();
}

void ThreadWorker::Stop() {
    const std::lock_guard lock(stopLock);
    stopping = true;
}

bool ThreadWorker::Stopping() const {
    const std::lock_guard lock(stopLock);
    return stopping;
}

bool ThreadWorker::Stopped() const {
    const std::lock_guard lock(stopLock);
    return stopped;
}

float ThreadWorker::Progress() const {
    const std::lock_guard lock(progressLock);
    return progress;
}

void ThreadWorker::setProgress(float value) {
    const std::lock_guard lock(progressLock);
    progress = value;
}
