/*
 * Hands out by reference one shared set of hooks, so whatever is installed reaches later callers.
 */
#include "framework/widgets/WidgetHooks.h"

#include "platform/core/PerRun.h"

namespace {

PerRun<WidgetHooks> hooks;

}  // namespace

WidgetHooks& WidgetHooks::installed() {
    return *hooks;
}
