/*
 * Runs coroutines in steps on a stack of handles, so that an awaited routine takes over until it
 * ends and its awaiter then goes on. A co_await on a Wait copies it into the run and marks the run
 * as waiting; Routines::resume, called for a phase, steps the runs whose wait is due. A run is
 * over when it is stopped, its stack is empty or its host is gone, and the end of a resume pass
 * lets go of it.
 */
#include "platform/core/Routine.h"

#include "platform/core/FrameTime.h"
#include "platform/core/Log.h"
#include "platform/core/PerRun.h"

struct RoutineRun {
    RoutineRun(const Ref<Object>& host, Routine routine) : host(host), outermost(std::move(routine)) {
        enter(outermost.handle);
    }

    bool isOver() const { return stopped || stack.empty() || !host; }

    void enter(Routine::Handle routine) {
        routine.promise().run = this;
        stack.push_back(routine);
    }

    // Runs until something is waited for, going into and out of awaited routines on the way.
    void step() {
        for (waiting = false; !waiting && !isOver();) {
            const Routine::Handle innermost = stack.back();
            innermost.resume();
            // An awaited routine has pushed itself on top by now, but then the awaiter is not
            // done, so the pop removes only a routine that has ended.
            if (innermost.done()) stack.pop_back();
        }
        // Nothing awaits the outermost routine, so its stored failure is thrown again here, inside
        // guarded.
        if (stack.empty()) guarded([this] { outermost.await_resume(); });
    }

    bool isDue(Wait::Phase phase) {
        if (!waiting || wait.phase != phase) return false;
        // Without this, a wait begun earlier in a frame could end in that same frame.
        if (phase == Wait::Phase::AfterUpdates && waitingSinceFrame == FrameTime::frame()) return false;
        if (FrameTime::now() < wait.untilTime) return false;
        bool over = true;
        if (wait.isOver && !guarded([&] { over = wait.isOver(); })) stopped = true;
        return over && !stopped;
    }

    Ref<Object> host;
    Routine outermost;
    std::vector<Routine::Handle> stack;
    Wait wait;
    int waitingSinceFrame = 0;
    bool waiting = false;
    bool stopped = false;
};

namespace {
PerRun<std::vector<std::shared_ptr<RoutineRun>>> running;
}

void Wait::begin(RoutineRun& run) {
    run.wait = *this;
    run.waitingSinceFrame = FrameTime::frame();
    run.waiting = true;
}

Wait nextFrame() {
    return {};
}

Wait seconds(float duration) {
    return {.untilTime = FrameTime::now() + duration};
}

Wait endOfFrame() {
    return {.phase = Wait::Phase::EndOfFrame};
}

Wait fixedStep() {
    constexpr double step = 0.02;
    // At 0.05 the floor of 2.5 is 2, so the wait ends at 3 * 0.02 = 0.06.
    return {.untilTime = (std::floor(FrameTime::now() / step) + 1) * step};
}

Wait until(std::function<bool()> isOver) {
    return {.isOver = std::move(isOver)};
}

void Routine::await_suspend(Handle outer) {
    outer.promise().run->enter(handle);
}

void Routine::await_resume() const {
    if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
}

bool RoutineHandle::isRunning() const {
    const auto live = run.lock();
    return live && !live->isOver();
}

void RoutineHandle::stop() {
    if (const auto live = run.lock()) live->stopped = true;
}

Wait RoutineHandle::operator co_await() const {
    return until([routine = *this] { return !routine.isRunning(); });
}

RoutineHandle Routines::start(const Ref<Object>& host, Routine routine) {
    const auto run = std::make_shared<RoutineRun>(host, std::move(routine));
    running->push_back(run);
    run->step();
    RoutineHandle handle;
    handle.run = run;
    return handle;
}

void Routines::stopAllOf(const Object* host) {
    for (const auto& run : *running) run->stopped |= run->host == host;
}

void Routines::resume(Wait::Phase phase) {
    // The count is taken first, so routines started during this pass wait for a later one. The
    // index stays valid when such a start makes the vector grow.
    for (size_t i = 0, count = running->size(); i < count; ++i) {
        RoutineRun& run = *(*running)[i];
        if (!run.isOver() && run.isDue(phase)) run.step();
    }
    // The locals of an ended routine may start or stop others as they go, so they are let go after the list is whole.
    std::vector<std::shared_ptr<RoutineRun>> ended;
    for (auto& run : *running) {
        if (run->isOver()) ended.push_back(std::move(run));
    }
    std::erase(*running, nullptr);
}
