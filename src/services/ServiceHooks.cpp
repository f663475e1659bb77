/*
 * Keeps one set of hooks per run, returned by reference so entries can be replaced.
 */
#include "services/ServiceHooks.h"

#include "platform/core/PerRun.h"

namespace {

PerRun<ServiceHooks> hooks;

}  // namespace

ServiceHooks& ServiceHooks::installed() {
    return *hooks;
}
