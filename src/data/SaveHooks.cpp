/*
 * Holds the one set of hooks that `installed` hands out by reference.
 */
#include "data/SaveHooks.h"

#include "platform/core/PerRun.h"

namespace {

PerRun<SaveHooks> hooks;

}  // namespace

SaveHooks& SaveHooks::installed() {
    return *hooks;
}
