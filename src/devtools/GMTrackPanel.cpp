/*
 * Accepts messages without keeping them, and destroys the panel on creation.
 */
#include "devtools/GMTrackPanel.h"

#include "platform/scene/Node.h"

COMPONENT(GMTrackPanel);

void GMTrackPanel::addMsg(const std::string&) {}

void GMTrackPanel::onCreate() {
    self().destroy();
}
