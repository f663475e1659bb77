#pragma once

#include <string>

#include "config/rows/IConfigbattle.h"
#include "platform/core/Fields.h"

// The shapes of three tables that the game does not load.

struct cfbt_chapter {
    int FIELD(id);
    int FIELD(chapter);
    int FIELD(row);
    std::string FIELD(col0);
    std::string FIELD(col1);
    std::string FIELD(col2);
    std::string FIELD(col3);
    std::string FIELD(col4);
    std::string FIELD(col5);
    std::string FIELD(col6);
};

struct cfbt_orderPreSpecial {
    int FIELD(id);
    int FIELD(cd);
    int FIELD(price);
};

struct cfbt_taskDays : IConfigbattle {
    int FIELD(roleCount);
};
