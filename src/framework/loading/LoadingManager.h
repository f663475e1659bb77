#pragma once

#include <memory>
#include <vector>

#include "framework/singleton/MonoSingleton.h"
#include "platform/core/Generator.h"

// A stack of loading processes. The top one advances once a frame, and its progress goes out on the event bus.
class LoadingManager : public Velmo::Singleton::MonoSingleton<LoadingManager> {
public:
    // A step yields its own progress, from 0 to 1. One that fails is logged and counts as ended.
    using Step = Generator<float>;

    // The new process runs to its end before the one below it goes on.
    void CreateLoadingProcess(std::vector<Step> steps, Callback<> onFinish = {});
    void CreateLoadingProcess(Step step, Callback<> onFinish = {});
    float Progress() const { return _progress; }
    // Whether a process is loading, asked without making the manager.
    static bool IsLoading() { return *_loading; }

    void update() override;
    void onDestroy() override;

private:
    struct LoadingProcessor {
        // Whether there is more to do.
        bool advance();

        std::vector<Step> _loaders;
        Callback<> _onFinish;
        size_t _index = 0;
        float _currentProgress = 0;
    };

    std::vector<std::shared_ptr<LoadingProcessor>> _processors;
    float _progress = 0;
    static inline PerRun<bool> _loading;
};
