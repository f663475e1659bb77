#include "rankings/goldBlack/screens/RankGoldBlackScorePanel.h"

#include "assets/textures/PictureRequest.h"
#include "assets/textures/TextureLoader.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/RankGoldBlackScore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "rankings/goldBlack/RankGoldBlackScoreMgr.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/GUIManager.h"

COMPONENT(RankGoldBlackScoreItem);
COMPONENT(RankGoldBlackScorePanel);
COMPONENT(RankGoldBlackScoreTip);
COMPONENT(RankGoldBlackScoreButton);

namespace {

constexpr int mostRaiderAreas = 3;

}  // namespace

void RankGoldBlackScoreItem::show(const RankGoldBlackScoreData& data) {
    nameTxt->setText(data.name);
    scoreTxt->setText(std::to_string(data.score));
    // A row may be shown again for another collector.
    if (data.role != 0) {
        TextureLoader::ins().SetRoleSprite(data.role, roleImg);
    } else {
        PictureRequest::cancelFor(roleImg);
        roleImg->setSprite(nullptr);
    }
    const cf_rankGoldBlackScore* cfg = RankGoldBlackScoreMgr::ins().cfg();
    showPlace(data.isOwn, data.ranking,
              data.ranking >= 1 ? std::to_string(data.ranking) : fmt::format("{}+", (cfg ? cfg->aiCount : 0) + 1));
}

void RankGoldBlackScorePanel::setup() {
    closeBtn->onClick.add({this, &RankGoldBlackScorePanel::close});
    helpBtn->onClick.add({this, [] { GUIManager::addPop<RankGoldBlackScoreTip>(); }});
    cell->node()->setActive(false);
    DB::RankGoldBlackScore().IsAutoPop = true;

    RankGoldBlackScoreData own;
    std::vector<RankGoldBlackScoreData> raiders;
    mainRows = RankGoldBlackScoreMgr::ins().GetPlayerData(own, raiders);
    const int area = std::clamp(static_cast<int>(raiders.size()) - 1, 0, mostRaiderAreas);
    if (area < std::ssize(dynamicHeights)) {
        const Ref<Node> ownArea = selfDataContent->parent()->parent();
        const Ref<Node> mainArea = mainList->node()->parent();
        ownArea->setHeight(dynamicHeights[area].own);
        mainArea->setHeight(dynamicHeights[area].main);
        if (const Ref<Node> bg = ownArea->find("bg")) bg->setActive(area != 0);
    }
    LogEvent::ins().BlackGoldAssets_Ranking_Open(own.score, own.ranking, raiders.size() == 1);
    mainList->setSource(
        {.count = static_cast<int>(mainRows.size()), .bind = {this, &RankGoldBlackScorePanel::bindRow}});
    for (const RankGoldBlackScoreData& raider : raiders) {
        const Ref<Node> made = cell->node()->clone(selfDataContent);
        made->setActive(true);
        made->get<RankGoldBlackScoreItem>()->show(raider);
    }
}

void RankGoldBlackScorePanel::bindRow(int index, Ref<Node> row) {
    if (index < 0 || index >= std::ssize(mainRows)) return;
    row->get<RankGoldBlackScoreItem>()->show(mainRows[static_cast<size_t>(index)]);
}

void RankGoldBlackScoreButton::start() {
    btn->onClick.replace([] { GUIManager::addAutoPop<RankGoldBlackScorePanel>(); });
    btn->setActive(RankGoldBlackScoreMgr::ins().isOpen());
}

// Back on the home screen, the score may have opened the ranking.
void RankGoldBlackScoreButton::onEnable() {
    if (btn) btn->setActive(RankGoldBlackScoreMgr::ins().isOpen());
}
