#pragma once

#include "config/enums/TeacherType.h"
#include "framework/singleton/GSingleton.h"

// Starts and ends the guides.
class TeacherManager : public GSingleton<TeacherManager> {
public:
    void setup() override {}

    // True when that was the running guide.
    bool finishSpecial(TeacherType tp);
};
