/*
 * Reacts to a broken image by deleting the current side board's files along with its mark as
 * complete, then sends the player to choose a board again. Control runs from `check` through
 * `tellPlayer` to `finish`, one frame after the message closes. `isChecking` is held for that
 * whole stretch, so a burst of broken images leads to one deletion and one message.
 */
#include "board/predownload/BattleAllResClear.h"

#include "assets/download/FileIO.h"
#include "assets/textures/TextureLoader.h"
#include "board/live/GBattle.h"
#include "board/predownload/BoardFiles.h"
#include "board/rules/BoardNews.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "framework/time/GTimer.h"

namespace {

bool isBoardImage(const std::string& name) {
    return strings::contains(name, "ProductIcon") || strings::contains(name, "Battle") ||
           strings::contains(name, "Roles");
}

void deleteFiles(const cfbt_battleArea& board) {
    for (const std::string& name : BoardFiles::iconNames(BoardFiles::listedProducts(board))) FileIO::DeleteFile(name);
    // The two cells are joined with a bar to be read as one list; an empty one adds no number, so
    // it does no harm.
    for (const int roleId : BoardFiles::numbersIn(board.resRoles + "|" + board.resRolesAnim)) {
        FileIO::DeleteFile(TextureLoader::roleName(roleId));
    }
    for (const std::string& name : BoardFiles::sceneryNames(board.battleType)) FileIO::DeleteFile(name);
}

}  // namespace

void BattleAllResClear::check(const std::string& errorLoadName) {
    if (isChecking || !isBoardImage(errorLoadName)) return;
    const BattleType battleType = GBattle::activeType();
    if (battleType == BattleType::battle) return;
    const cfbt_battleArea* board = DataCfg::cfbt_battleAreas().find(battleType);
    if (!board) return;

    Log::error("clear error battleType res: {}", battleType);
    // `BattleAllResLoader::Load` skips the download for a side board in this list, so without the
    // removal the deleted files would not be fetched again.
    DB::BattleArea().HasJoinBattles.Remove(battleType);
    deleteFiles(*board);
    tellPlayer(battleType);
}

void BattleAllResClear::tellPlayer(BattleType battleType) {
    isChecking = true;
    // The message goes in the end whatever closes it, quitting too, after which the next frame never comes.
    const auto finishNextFrame = [this, battleType] {
        GTimer::ins().addFrameDelay({this, [this, battleType] { finish(battleType); }});
    };
    const Callback<> told{this, finishNextFrame};
    BoardNews::raise({.kind = BoardNews::Kind::FilesBroken, .closed = told});
}

void BattleAllResClear::finish(BattleType battleType) {
    isChecking = false;
    // The player may have gone to another board while the message was open; that board is left
    // alone.
    if (GBattle::activeType() != battleType) return;
    GBattle::ActiveBattle()->exit(false);
    BoardNews::raise(BoardNews::Kind::ChooseArea, {});
}
