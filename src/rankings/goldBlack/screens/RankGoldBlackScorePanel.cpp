#include "rankings/goldBlack/screens/RankGoldBlackScorePanel.h"

#include "assets/textures/TextureLoader.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/RankGoldBlackScore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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
    if (data.role != 0) TextureLoader::ins().SetRoleSprite(data.role, roleImg);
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
    std::vector<RankGoldBlackScoreData> main = RankGoldBlackScoreMgr::ins().GetPlayerData(own, raiders);
    const int area = std::clamp(static_cast<int>(raiders.size()) - 1, 0, mostRaiderAreas);
    if (area < std::ssize(dynamicHeights)) {
        const Ref<Node> ownArea = selfDataContent->parent()->parent();
        const Ref<Node> mainArea = mainDataContent->parent()->parent();
        ownArea->setHeight(dynamicHeights[area].own);
        mainArea->setHeight(dynamicHeights[area].main);
        if (const Ref<Node> bg = ownArea->find("bg")) bg->setActive(area != 0);
    }
    LogEvent::ins().BlackGoldAssets_Ranking_Open(own.score, own.ranking, raiders.size() == 1);
    startRoutine(fill(mainDataContent, std::move(main)));
    startRoutine(fill(selfDataContent, std::move(raiders)));
}

// The rows that the area shows at once come with the first frame, so that the panel opens whole; the rest follow one
// a frame, so that a long list does not hold up the opening.
Routine RankGoldBlackScorePanel::fill(Ref<Node> content, std::vector<RankGoldBlackScoreData> rows) {
    const float rowHeight = cell->node()->size().y;
    const float areaHeight = content->parent()->parent()->size().y;
    const size_t inView = rowHeight > 0 ? static_cast<size_t>(std::ceil(areaHeight / rowHeight)) + 1 : 1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Ref<Node> made = cell->node()->clone(content);
        made->setActive(true);
        made->get<RankGoldBlackScoreItem>()->show(rows[i]);
        if (i + 1 >= inView) co_await nextFrame();
    }
}

void RankGoldBlackScoreButton::start() {
    btn->onClick.replace([] { GUIManager::addAutoPop<RankGoldBlackScorePanel>(); });
    btn->setActive(RankGoldBlackScoreMgr::ins().isOpen());
}

// Back on the home screen, the score may have opened the ranking.
void RankGoldBlackScoreButton::onEnable() {
    if (btn) btn->setActive(RankGoldBlackScoreMgr::ins().isOpen());
}
