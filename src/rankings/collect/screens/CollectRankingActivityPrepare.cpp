/*
 * Fills two popups of the collect ranking and handles the way from the first to the time board.
 * Both read their texts from the manager's current configuration row, and build picture names from
 * a fixed prefix and the current collect type, so a new period changes them without new code. The
 * OK button enters the board directly or passes that step to the rename popup first.
 */
#include "rankings/collect/screens/CollectRankingActivityPrepare.h"

#include "assets/textures/TextureLoader.h"
#include "board/areas/BattleAreaUtils.h"
#include "board/live/GBattle.h"
#include "config/rows/BoardRows.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/player/Account.h"
#include "framework/language/LanguageExtend.h"
#include "platform/core/Enum.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "shell/dialogs/RenamePop.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

COMPONENT(CollectRankingActivityPrepare);
COMPONENT(CollectRankingActivityTip);

// The enumerator's own name ends the picture name: "play1_" is followed by that name as spelled in
// the code, so renaming an enumerator changes which picture is asked for.
std::string CollectRankingActivityScreens::pictureName(std::string_view prefix) {
    return std::string(prefix) + std::string(enumName(CollectRankingActivityMgr::ins().GetCurrentCollectType()));
}

void CollectRankingActivityScreens::EnterTimeBattle() {
    const cfbt_battleArea* area = BattleAreaUtils::GetCurrentTimeBattleArea();
    // Without a current time area, or when the player has not joined its battle type, nothing
    // happens and the teacher panel stays.
    if (!area || !DB::BattleArea().HasJoinBattles.Contains(area->battleType)) return;
    GUIManager::findRemove<TeacherPanel>();
    // A board of this type that is already running is kept as it is; starting it again is left to
    // the case where another board, or none, is active.
    if (GBattle::activeType() == area->battleType && GBattle::ActiveBattle()) return;
    GBattle::init(area->battleType, BaseScene::canvasTrans());
}

void CollectRankingActivityPrepare::setup() {
    CollectRankingActivityMgr& manager = CollectRankingActivityMgr::ins();
    manager.SetAutoPopPre();
    LanguageExtend::SetLang(nameTxt, manager.cfg().name);
    LanguageExtend::SetLang(descTxt, manager.cfg().openDesc);
    TextureLoader::ins().LoadActivityCollectImage(prepareIcon, CollectRankingActivityScreens::pictureName("prepare_"));
    closeBtn->onClick.add({this, &CollectRankingActivityPrepare::close});
    okBtn->onClick.add({this, &CollectRankingActivityPrepare::OnClickButtonOk});
}

// A player who has chosen a name may change it before the race.
void CollectRankingActivityPrepare::OnClickButtonOk() {
    if (DB::Account().IsEditorName()) {
        // The callback captures nothing, so it stays valid after this popup closes, which happens
        // below without waiting for the rename.
        GUIManager::addPop<RenamePop>({[] { CollectRankingActivityScreens::EnterTimeBattle(); }});
    } else {
        CollectRankingActivityScreens::EnterTimeBattle();
    }
    close();
}

void CollectRankingActivityTip::setup() {
    // This override replaces the base's setup, so the base's own work has to be called explicitly.
    RankTip::setup();
    const cf_collectRanking& cfg = CollectRankingActivityMgr::ins().cfg();
    LanguageExtend::SetLang(desc1, cfg.playDesc1);
    LanguageExtend::SetLang(desc2, cfg.playDesc2);
    LanguageExtend::SetLang(desc3, cfg.playDesc3);
    TextureLoader& loader = TextureLoader::ins();
    loader.LoadActivityCollectImage(icon1, CollectRankingActivityScreens::pictureName("play1_"), true);
    loader.LoadActivityCollectImage(icon2, CollectRankingActivityScreens::pictureName("play2_"), true);
    loader.LoadActivityCollectImage(icon3, CollectRankingActivityScreens::pictureName("play3_"), true);
}
