#pragma once

#include "framework/singleton/GSingleton.h"

// Runs the quest that pays a generator.
class CreatorGetManager : public GSingleton<CreatorGetManager> {
public:
    void setup() override {}

    // PENDING(activities): start, end or announce the quest
    void refresh() {}
};
