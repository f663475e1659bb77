/*
 * Passes the prompt's answer on, unchanged, as the user property AttActive.
 */
#include "services/analytics/IOSATTrack.h"

#include "services/analytics/LogEvent.h"

COMPONENT(IOSATTrack);

void IOSATTrack::TrackATT(const std::string& sEanble) {
    LogEvent::ins().UserSet("AttActive", sEanble);
}
