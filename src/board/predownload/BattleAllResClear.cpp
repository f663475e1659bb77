#include "board/predownload/BattleAllResClear.h"

#include "assets/download/FileIO.h"
#include "assets/textures/TextureLoader.h"
#include "board/live/GBattle.h"
#include "board/predownload/BoardFiles.h"
#include "board/screens/areas/BattleAreaChoose.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "framework/language/GWord.h"
#include "framework/time/GTimer.h"
#include "shell/dialogs/PopOk.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/UIDestroyCall.h"

namespace {

bool isBoardImage(const std::string& name) {
    return strings::contains(name, "ProductIcon") || strings::contains(name, "Battle") ||
           strings::contains(name, "Roles");
}

void deleteFiles(const cfbt_battleArea& board) {
    for (const std::string& name : BoardFiles::iconNames(BoardFiles::listedProducts(board))) FileIO::DeleteFile(name);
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
    DB::BattleArea().HasJoinBattles.Remove(battleType);
    deleteFiles(*board);
    tellPlayer(battleType);
}

void BattleAllResClear::tellPlayer(BattleType battleType) {
    GUIManager::RemoveAllAutoPop();
    const Ref<PopOk> message = GUIManager::addAutoPop<PopOk>();
    message->show(GWord::ErrorImage());
    isChecking = true;
    // The back key and a dropped queue entry run no action of the dialog, but all end in its destruction. So does
    // quitting, after which the next frame never comes.
    UIDestroyCall::add(message->node(),
                       {this, [this, battleType] {
                            GTimer::ins().addFrameDelay({this, [this, battleType] { finish(battleType); }});
                        }});
}

void BattleAllResClear::finish(BattleType battleType) {
    isChecking = false;
    if (GBattle::activeType() != battleType) return;
    GBattle::ActiveBattle()->exit(false);
    GUIManager::addPop<BattleAreaChoose>();
}
