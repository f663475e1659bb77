#include "platform/core/PerRun.h"

namespace {
RunState* newest = nullptr;
}

void RunState::enlist() {
    older = std::exchange(newest, this);
}

void RunState::reset() {
    // A destructor may touch state that is already gone; that enlists it again and it is discarded in its turn.
    while (newest) std::exchange(newest, newest->older)->discard();
}
