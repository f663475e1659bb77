#pragma once

#include <coroutine>
#include <exception>
#include <utility>

// A lazy coroutine that is advanced by hand: each `next()` runs it to its next `co_yield`.
template <class T>
class Generator {
public:
    struct promise_type {
        T value{};
        std::exception_ptr failure;

        Generator get_return_object() { return Generator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T yielded) {
            value = std::move(yielded);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Generator(Generator&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Generator& operator=(Generator other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    ~Generator() {
        if (handle) handle.destroy();
    }

    // Whether it yielded. A failure is thrown from here once, and the generator has then ended.
    bool next() {
        if (!handle || handle.done()) return false;
        handle.resume();
        if (auto failure = std::exchange(handle.promise().failure, {})) std::rethrow_exception(failure);
        return !handle.done();
    }
    T& current() { return handle.promise().value; }

private:
    using Handle = std::coroutine_handle<promise_type>;
    explicit Generator(Handle handle) : handle(handle) {}

    Handle handle;
};
