#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Ref.h"

struct RoutineRun;

// Something for a routine to wait for. Waiting always takes until a later frame or phase, never no time at all.
struct Wait {
    enum class Phase { AfterUpdates, EndOfFrame };

    Phase phase = Phase::AfterUpdates;
    double untilTime = 0;
    std::function<bool()> isOver;

    bool await_ready() const { return false; }
    void await_suspend(auto coroutine) { begin(*coroutine.promise().run); }
    void await_resume() const {}

private:
    void begin(RoutineRun& run);
};

Wait nextFrame();
// Scaled seconds; a negative time is the next frame.
Wait seconds(float duration);
Wait endOfFrame();
// The next of the fifty fixed steps in a second.
Wait fixedStep();
// Tested once a frame.
Wait until(std::function<bool()> isOver);

// A coroutine that is started on a component (`Component::startRoutine`) and ends with it. Write it as a member
// function with parameters by value. Inside, `co_await` a `Wait`, a `RoutineHandle` or another `Routine`.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRun* run = nullptr;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Routine() {
        if (handle) handle.destroy();
    }

    // An awaited routine runs as part of the one that awaits it, and its failure is thrown there.
    bool await_ready() const { return false; }
    void await_suspend(Handle outer);
    void await_resume() const;

private:
    friend struct RoutineRun;
    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

// A started routine. It stays safe to use after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool isRunning() const;
    // A routine that stops itself goes on to its next wait.
    void stop();
    Wait operator co_await() const;

private:
    friend class Routines;
    std::weak_ptr<RoutineRun> run;
};

// All running routines.
class Routines {
public:
    // Runs the first step before returning.
    static RoutineHandle start(const Ref<Object>& host, Routine routine);
    static void stopAllOf(const Object* host);
    static void resume(Wait::Phase phase);
};
