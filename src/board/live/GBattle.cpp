#include "board/live/GBattle.h"

#include "platform/core/PerRun.h"

namespace {

PerRun<Ref<GBattle>> activeBattle;

}  // namespace

Ref<GBattle> GBattle::ActiveBattle() {
    return *activeBattle;
}
