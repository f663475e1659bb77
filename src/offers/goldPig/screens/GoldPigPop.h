#pragma once

#include "shell/ui/BasePop.h"

// The dialog of the gold pig.
class GoldPigPop : public BasePop {
public:
    // PENDING(offers): the dialog, while it is open
    static Ref<GoldPigPop> ins() { return nullptr; }
    // PENDING(offers): close, pay the gems out and empty the pig
    void buyCompelete() {}
    // PENDING(offers): queue the dialog as an automatic pop
    static void queue() {}

private:
    // PENDING(offers): the dialog and its template
    void setup() override {}
};
