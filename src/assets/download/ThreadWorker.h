#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Work on a thread of its own. Make it with `make_shared`: the thread keeps it alive when its starter lets go.
class ThreadWorker : public std::enable_shared_from_this<ThreadWorker> {
public:
    virtual ~ThreadWorker() = default;

    virtual void StartWorker();
    void Stop();

    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;
    void setProgress(float value);

    // Waits for every worker to end by itself. Headless runs use it, so that they do not depend on real time.
    static void joinAll();

    // Empty while all is well. Like any result of the work, read it only once `Stopped()` is true.
    std::string error;
    // Runs on the worker's thread.
    std::function<void()> OnStopped;

protected:
    virtual void Begin() = 0;
    // Called again and again until a stop is requested.
    virtual void DoWork() = 0;
    virtual void SetStopped();

private:
    void Run();

    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0;
};
