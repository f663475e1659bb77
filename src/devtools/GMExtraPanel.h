#pragma once

#include <string>

#include "platform/core/Fields.h"
#include "platform/scene/Component.h"

class Text;

// The developer's extra panel. It removes itself as soon as it wakes; before it goes, its enable hook shows the order
// day of the active board and hides the room loading view.
class GMExtraPanel : public Component {
public:
    OptionalRef<Text> FIELD(orderDay);
    OptionalRef<Node> FIELD(roomLoading);
    int oldCurAncientId = 0;

    // The preference text under "UserGroupTest", empty when there is none.
    static std::string UserGroupTest();

    void onCreate() override;
    void onEnable() override;
};

// The developer's user-group box. It removes itself when it starts; its enable hook, which runs before that, shows the
// tracked energy and gem use.
class GMExtraPanelUserGroup : public Component {
public:
    OptionalRef<Text> FIELD(useEnergy);

    void onEnable() override;
    void start() override;
};
