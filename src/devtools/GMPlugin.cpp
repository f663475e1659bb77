/*
 * Destroys the plug-in in its creation hook, before any use.
 */
#include "devtools/GMPlugin.h"

#include "platform/scene/Node.h"

COMPONENT(GMPlugin);

void GMPlugin::onCreate() {
    self().destroy();
}
