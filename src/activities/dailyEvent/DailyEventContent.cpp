/*
 * Only registers the component; its methods stand inline in the header.
 */
#include "activities/dailyEvent/DailyEventContent.h"

COMPONENT(DailyEventContent);
