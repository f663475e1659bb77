#pragma once

#include <optional>
#include <type_traits>
#include <utility>

// Keeps track of the static state that the current run of the game has touched.
class RunState {
public:
    // Destroys all of it, newest first. The next use of each piece starts from its first value again.
    static void reset();

protected:
    constexpr RunState() = default;
    ~RunState() = default;
    void enlist();

private:
    virtual void discard() = 0;

    RunState* older = nullptr;
};

// Static game state that a restart forgets. Every mutable static of the game is one of these:
//
//   static inline PerRun<bool> isCanAutoPop{true};
//   PerRun<std::vector<Ref<BasePop>>> popLayers;   // in a .cpp; used as *isCanAutoPop, popLayers->empty()
//
// Only plain values (numbers, flags, enumerations) can be given a first value; wrap others in a struct.
template <class T>
class PerRun final : RunState {
public:
    constexpr PerRun() = default;
    constexpr explicit PerRun(T first) requires std::is_trivially_copyable_v<T> : first(first) {}
    PerRun(const PerRun&) = delete;

    T& operator*() {
        if (!value) create();
        return *value;
    }
    T* operator->() { return &**this; }

private:
    struct Nothing {};

    void create() {
        if constexpr (std::is_trivially_copyable_v<T>) {
            value = first ? new T(*first) : new T();
        } else {
            value = new T();
        }
        enlist();
    }
    void discard() override { delete std::exchange(value, nullptr); }

    T* value = nullptr;
    [[no_unique_address]] std::conditional_t<std::is_trivially_copyable_v<T>, std::optional<T>, Nothing> first{};
};
