/*
 * Fills the texts of two developer boxes from saved data in their enable hooks, while each
 * destroys itself in another hook of its life cycle. The views are optional, so an unset one is
 * skipped. The user-group preference is read through a static method, which needs no panel to
 * exist.
 */
#include "devtools/GMExtraPanel.h"

#include "board/live/GBattle.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/Track.h"
#include "platform/Host.h"
#include "platform/scene/Node.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"

COMPONENT(GMExtraPanel);
COMPONENT(GMExtraPanelUserGroup);

std::string GMExtraPanel::UserGroupTest() {
    return Host::preferences().getString("UserGroupTest");
}

void GMExtraPanel::onCreate() {
    self().destroy();
}

void GMExtraPanel::onEnable() {
    if (orderDay) orderDay->setText(std::to_string(DB::Order().GetDay(GBattle::activeType())));
    if (roomLoading) roomLoading->setActive(false);
}

void GMExtraPanelUserGroup::onEnable() {
    const DataCenter::Track& track = DB::Track();
    if (useEnergy) useEnergy->setText(fmt::format("Eg,Gems:{},{}", track.UserEnergy.Get(), track.UserGem.Get()));
}

void GMExtraPanelUserGroup::start() {
    self().destroy();
}
