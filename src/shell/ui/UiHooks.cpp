/*
 * Holds the set of hooks that `installed()` hands out by reference.
 */
#include "shell/ui/UiHooks.h"

#include "platform/core/PerRun.h"

namespace {

PerRun<UiHooks> hooks;

}  // namespace

UiHooks& UiHooks::installed() {
    return *hooks;
}
