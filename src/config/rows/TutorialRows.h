#pragma once

#include <string>

#include "enums/ProductState.h"
#include "enums/TeacherType.h"
#include "platform/core/Fields.h"
#include "platform/core/Geometry.h"

// A tutorial guide.
struct cf_teacher {
    int FIELD(id);
    TeacherType FIELD(type);
    int FIELD(maxTriggerLevel);
    std::string FIELD(_desc);
    int FIELD(isAutoPop);
    int FIELD(hideHand);
    int FIELD(canClickMaskClose);
    int FIELD(selfId);  // the item pointed at
    ProductState FIELD(selfState);
    int FIELD(targetId);              // the item to drag it to
    std::string FIELD(targetStates);  // "state|state"
    std::string FIELD(needProdcts);   // "item,state,...|...": all must be on the board
    int FIELD(buttonType);
    std::string FIELD(msg);
    Vec2 FIELD(msgPos, 0.f);
    Vec2 FIELD(handOffset, 0.f);  // hundredths of a world unit
};

// A message of a big tutorial dialog.
struct cf_teacherBig {
    int FIELD(id);
    int FIELD(group);
    int FIELD(autoTime);  // seconds
    std::string FIELD(_desc);
    std::string FIELD(msg);
};
