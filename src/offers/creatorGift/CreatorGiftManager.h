#pragma once

#include "framework/singleton/GSingleton.h"

// Offers a generator of the line that the player taps most.
class CreatorGiftManager : public GSingleton<CreatorGiftManager> {
public:
    void setup() override {}

    // PENDING(offers): count the pop when the gift tracks that line
    void addClickCount(int /*line*/) {}
};
