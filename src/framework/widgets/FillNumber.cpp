/*
 * Plays queued value animations one after another, with a single timer that belongs to the front
 * entry. Each update advances the timer, reports the value to the configured handler and then to
 * the signal, and drops the entry once its ratio reaches 1.
 */
#include "framework/widgets/FillNumber.h"

#include "platform/core/FrameTime.h"

COMPONENT(FillNumber);

void FillNumber::InitFade(float start, float end, float duration) {
    // An entry queued behind a running one must not restart that one's time.
    if (_mModels.empty()) _timer = 0;
    _mModels.push_back({start, end, duration});
}

void FillNumber::InitFadeList(const std::vector<FadeNumberModel>& fadeNumbers) {
    for (const FadeNumberModel& model : fadeNumbers) InitFade(model.Start, model.End, model.Duration);
}

void FillNumber::ClearModels() {
    _mModels.clear();
    raiseEnded();
}

float FillNumber::Ratio() const {
    // A duration of zero or less counts as finished, which avoids the division and makes the entry
    // report its End at once.
    return _mModels.empty() || _mModels.front().Duration <= 0 ? 1 : _timer / _mModels.front().Duration;
}

void FillNumber::setRatio(float ratio) {
    if (!_mModels.empty()) _timer = _mModels.front().Duration * ratio;
}

float FillNumber::Value() const {
    if (_mModels.empty()) return 0;
    return std::lerp(_mModels.front().Start, _mModels.front().End, std::clamp(Ratio(), 0.f, 1.f));
}

void FillNumber::update() {
    if (_mModels.empty()) return;
    _timer += FrameTime::delta();
    valueChanged(Value());
    OnValueChanged(Value());

    // A listener may have cleared the queue.
    if (_mModels.empty() || Ratio() < 1) return;
    _timer = 0;
    // Popped before the end is raised, so that a listener sees the queue without the finished
    // entry.
    _mModels.pop_front();
    raiseEnded();
}

void FillNumber::raiseEnded() {
    fadeEnded();
    OnFadeEnded();
}
