#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton/GSingleton.h"
#include "platform/core/Signal.h"

// The frame scheduler. `ins()` is driven once a frame; a board makes further ones and calls their `update` itself.
// Entries run oldest first and are removed by handing back an equal callback. Tags only serve the log.
class GTimer : public GSingleton<GTimer> {
public:
    static constexpr int endless = -1;

    void setup() override;

    void addUpdate(Callback<> tick, std::string_view tag = {});
    void removeUpdate(const Callback<>& tick);

    // 0 and 1 both mean the next pass.
    void addFrameDelay(Callback<> tick, int frameLater = 1, std::string_view tag = {});
    void removeFrameDelay(const Callback<>& tick);

    // Returns the tick, as the handle for `removeDelay`. A delay of 0 runs inside the call, a negative one never.
    // Equal delays can always be pending together, whatever `canRepeat` says.
    Callback<> addDelay(Callback<> tick, float delayTime, std::string_view tag = {}, bool canRepeat = false);
    // A delay that `removeDelay` cannot cancel.
    void addDelayForceExecute(Callback<> tick, float tickTime, std::string_view tag = {});
    void removeDelay(const Callback<>& tick);

    // A late tick does not catch up.
    void addTick(Callback<> tick, float tickTime, std::string_view tag = {}, int count = endless);
    void removeTick(const Callback<>& tick);

    // Frame delays stay.
    void clear();
    void update();

    // The application's hooks, raised on `ins()` only.
    Signal<float> onPauseResume;  // with the seconds spent in the background
    Signal<bool> onPause;
    Signal<> onQuit;
    Signal<> onDestryoy;

private:
    // A removed entry loses its action and keeps its place until the pass is over.
    struct BaseData {
        Callback<> action;
        std::string tag;
    };
    struct FrameDelayData : BaseData {
        int frame;
    };
    struct DelayData : BaseData {
        float deley;
    };
    struct TickData : DelayData {
        float deltaTime;
        int count;
    };

    enum class Turn { Wait, Run, RunAndEnd };

    // Asks `advance` about each entry that is listed when the walk begins. False once a callback has destroyed the
    // timer.
    template <class Data>
    bool walk(std::vector<Data>& list, auto advance);
    static bool tryInvoke(const BaseData& data);
    void dropRemoved();

    std::vector<BaseData> _updateList;
    std::vector<FrameDelayData> _frameDelayList;
    std::vector<DelayData> _delayList;
    std::vector<TickData> _tickList;
    int passesRunning = 0;
};
