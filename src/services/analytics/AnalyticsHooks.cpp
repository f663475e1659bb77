/*
 * Keeps one set of report hooks per run, shared by reference.
 */
#include "services/analytics/AnalyticsHooks.h"

#include "platform/core/PerRun.h"

namespace {

PerRun<AnalyticsHooks> hooks;

}  // namespace

AnalyticsHooks& AnalyticsHooks::installed() {
    return *hooks;
}
