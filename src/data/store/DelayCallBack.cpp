#include "data/store/DelayCallBack.h"

#include "data/sync/DataManager.h"
#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/core/FrameTime.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Node.h"
#include "platform/storage/Preferences.h"

namespace DataCenter {
namespace {

struct Countdown {
    // Empty once it has been stopped or has run.
    Callback<> action;
    float remaining;
};

PerRun<std::vector<Countdown>> countdowns;
PerRun<bool> isPaused;

Countdown* find(const Callback<>& callback) {
    const auto found = std::ranges::find(*countdowns, callback, &Countdown::action);
    return found == countdowns->end() ? nullptr : &*found;
}

class TaskBehaviour : public Component {
public:
    void update() override {
        // By index, as a callback may append; what it appends waits for the next frame.
        for (size_t i = countdowns->size(); i-- > 0;) {
            Countdown& countdown = (*countdowns)[i];
            countdown.remaining -= FrameTime::delta();
            if (countdown.remaining <= 0) std::exchange(countdown.action, {})();
        }
        std::erase_if(*countdowns, [](const Countdown& done) { return !done.action || done.action.ownerGone(); });
    }

    // Whoever hears of the pause or the quit after this does, finds the store suspended and is stored at once.
    void onAppPause(bool paused) override {
        *isPaused = paused;
        if (paused) DataManager::I().flushQueues();
    }
    void onAppQuit() override { DataManager::I().flushQueues(); }

    void onAppFocus(bool focused) override {
        if (!focused) Host::preferences().flush();
    }
};

}  // namespace

void DelayCallBack::Init() {
    if (!Engine::isQuitting()) Node::create("DataCenter_DelayCB")->add<TaskBehaviour>();
}

void DelayCallBack::Start(float seconds, Callback<> callback) {
    if (Countdown* listed = find(callback)) {
        listed->remaining = seconds;
    } else {
        countdowns->push_back({std::move(callback), seconds});
    }
}

void DelayCallBack::Stop(const Callback<>& callback) {
    if (Countdown* listed = find(callback)) listed->action = {};
}

bool DelayCallBack::isSuspended() {
    return *isPaused || Engine::isQuitting();
}

}  // namespace DataCenter
