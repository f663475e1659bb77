/*
 * Resumes one step a frame of the process added last. update() then refreshes the shared loading
 * flag and emits the progress if it has changed.
 */
#include "framework/loading/LoadingManager.h"

#include "framework/events/EEvent.h"

COMPONENT(LoadingManager);

void LoadingManager::CreateLoadingProcess(std::vector<Step> steps, Callback<> onFinish) {
    // advance() reads a step before it checks the index, so an empty list must finish here and not
    // become a process.
    if (steps.empty()) return onFinish();
    _processors.push_back(std::make_shared<LoadingProcessor>(std::move(steps), std::move(onFinish)));
    *_loading = true;
}

void LoadingManager::CreateLoadingProcess(Step step, Callback<> onFinish) {
    std::vector<Step> steps;
    steps.push_back(std::move(step));
    CreateLoadingProcess(std::move(steps), std::move(onFinish));
}

void LoadingManager::update() {
    if (_processors.empty()) return;
    // It may push another as it advances, so it is not always the top one that finishes.
    const auto process = _processors.back();
    guarded([&] {
        if (!process->advance()) std::erase(_processors, process);
    });
    *_loading = !_processors.empty();
    // The local pointer keeps the process alive after the erase above, so its last progress can
    // still be read.
    if (std::exchange(_progress, process->_currentProgress) != process->_currentProgress) {
        EEvent::ins().Emit(EEventName::OnLoadingProgressChange, _progress);
    }
}

void LoadingManager::onDestroy() {
    *_loading = false;
    MonoSingleton::onDestroy();
}

bool LoadingManager::LoadingProcessor::advance() {
    Step& step = _loaders[_index];
    const bool hasYielded = step.next();
    if (!hasYielded) ++_index;
    // With three steps, the second yielding 0.5 gives (1 + 0.5) / 3 = 0.5. Once that step ends,
    // _index is 2 and the result is 0.67.
    _currentProgress = (static_cast<float>(_index) + (hasYielded ? step.current() : 0)) / _loaders.size();

    if (_index < _loaders.size()) return true;
    _onFinish();
    return false;
}
