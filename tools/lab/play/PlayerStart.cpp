#include "config/DataCfg.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "lab/play/HeadlessGame.h"
#include "lab/play/Player.h"

void Player::startSeasoned(int level) {
    // The guides are known once the tables have loaded, and none begins before the board does.
    headlessGame().launch();
    game.waitUntil([] { return !DataCfg::cf_teachers().empty(); });
    for (const cf_teacher& guide : DataCfg::cf_teachers()) DB::User().FinishTeacherIds.AddOnce(guide.id);
    DB::User().Level = level;
    headlessGame().finishLoading();
}
