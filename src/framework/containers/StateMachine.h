#pragma once

#include <map>
#include <memory>

#include "platform/core/Enum.h"
#include "platform/core/Signal.h"

template <class Entity, NamedEnum EnumState>
class StateMachine;

// One state of a `StateMachine`.
template <class Entity, NamedEnum EnumState>
class BaseState {
public:
    virtual ~BaseState() = default;

    virtual EnumState getState() const = 0;
    // May refuse entry.
    virtual bool Check(Entity&) { return true; }
    virtual void Enter(Entity& entity) = 0;
    virtual void Execute(Entity& entity) = 0;
    virtual void Exit(Entity& entity) = 0;

    void setHolder(StateMachine<Entity, EnumState>& machine) { fsm = &machine; }

protected:
    StateMachine<Entity, EnumState>* fsm = nullptr;
};

// The states of one entity, which owns the machine. A failure inside a state reaches the caller.
template <class Entity, NamedEnum EnumState>
class StateMachine {
public:
    using State = BaseState<Entity, EnumState>;

    explicit StateMachine(Entity& owner) : owner(owner) {}
    virtual ~StateMachine() = default;

    // The first state registered for a value stays.
    void registerState(std::unique_ptr<State> state, EnumState es) {
        state->setHolder(*this);
        states.try_emplace(es, std::move(state));
    }
    State* getState(EnumState es) const { return states.contains(es) ? states.at(es).get() : nullptr; }
    // Executed beside the current state, and never entered or left.
    void SetGlobalState(std::unique_ptr<State> s) { globalState = std::move(s); }

    EnumState GetCurrentEnumState() const { return currentState ? currentState->getState() : EnumState{}; }
    EnumState GetPreviousEnumState() const { return previousState ? previousState->getState() : EnumState{}; }

    bool changeState(EnumState es) {
        if (State* state = getState(es)) return ChangeState(state);
        Log::error("no contain EnumState: {}", es);
        return false;
    }

    // Changing to the current state leaves it and enters it again.
    virtual bool ChangeState(State* newState) {
        if (!newState || !newState->Check(owner)) return false;
        previousState = currentState;
        if (currentState) currentState->Exit(owner);
        currentState = newState;
        newState->Enter(owner);
        onSatateChange(*currentState);
        return true;
    }

    bool RevertToPreviousState() { return ChangeState(previousState); }

    void update() {
        if (globalState) globalState->Execute(owner);
        if (currentState) currentState->Execute(owner);
    }

    Signal<State&> onSatateChange;

private:
    Entity& owner;
    std::map<EnumState, std::unique_ptr<State>> states;
    std::unique_ptr<State> globalState;
    State* currentState = nullptr;
    State* previousState = nullptr;
};
