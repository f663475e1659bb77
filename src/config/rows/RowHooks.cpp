/*
 * Hands out one shared, changeable set of hooks to its callers.
 */
#include "config/rows/RowHooks.h"

#include "platform/core/PerRun.h"

namespace {

PerRun<RowHooks> hooks;

}  // namespace

RowHooks& RowHooks::installed() {
    return *hooks;
}
