#pragma once

#include "shell/ui/BasePop.h"

// The dialog of the collect ranking.
class CollectRankingActivityDialog : public BasePop {
public:
    // PENDING(rankings): show the guide button
    void ShowGuide() {}

private:
    // PENDING(rankings): the dialog and its template
    void setup() override {}
};
