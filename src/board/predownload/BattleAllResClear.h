#pragma once

#include <string>

#include "framework/singleton/GSingleton.h"

enum class BattleType : int;

// Repairs a side board one of whose downloaded images is broken: deletes the board's files, tells the player, and
// leads back to the choice of boards, where they are downloaded again.
class BattleAllResClear : public GSingleton<BattleAllResClear> {
public:
    void setup() override {}
    void check(const std::string& errorLoadName);

private:
    void tellPlayer(BattleType battleType);
    void finish(BattleType battleType);

    bool isChecking = false;
};
