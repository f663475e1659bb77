#pragma once

#include "data/records/CreatorGiftData.h"
#include "framework/singleton/GSingleton.h"

// Offers a generator of the line that the player taps most.
class CreatorGiftManager : public GSingleton<CreatorGiftManager> {
public:
    void setup() override {}

    // PENDING(offers): count the pop when the gift tracks that line
    void addClickCount(int /*line*/) {}
    // PENDING(offers): the main board's saved gift
    CreatorGiftData data() const { return {}; }
    // PENDING(offers): close the gift, whose time has run out
    void timeEnd() {}
    // PENDING(offers): start, end or announce the gift
    void refresh() {}
};
