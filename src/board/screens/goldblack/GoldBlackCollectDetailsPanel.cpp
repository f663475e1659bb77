/*
 * Fills a board's page of the collection book with its score and its product lines. Show has to
 * come before setup: it stores the board and builds models, which setup uses for the scene picture
 * and the list. The red dots come from ShowRedPointDict, a static set that Show rebuilds. When new
 * cards change, the page scrolls to the first marked line.
 */
#include "board/screens/goldblack/GoldBlackCollectDetailsPanel.h"

#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/GoldBlack.h"
#include "enums/MyItemType.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/utils/GUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(GoldBlackCollectDetailsPanel);

namespace {
constexpr float jumpSeconds = 0.5f;
}  // namespace

void GoldBlackCollectDetailsPanel::Show(BattleType battleType) {
    _battleType = battleType;
    const int score = DB::Battle().GetBattleTypeGoldBlackScore(battleType);
    _itemTypeNumLabel->setText(std::to_string(score));

    // The set is shared and outlives a page, so leftovers are removed first. It gathers the new
    // cards of all boards, and an id found twice is kept once.
    ShowRedPointDict->clear();
    for (const auto& [board, cards] : DB::GoldBlack().NewGetGoldBlackDict)
        ShowRedPointDict->insert(cards.begin(), cards.end());

    std::vector<const cfbt_productLine*> lines = CfgProductUtils::GetBattleTypeProductLine(battleType);
    // Sorting comes first because jumpIndex below is the line's place in the finished list.
    std::ranges::sort(lines, {}, &cfbt_productLine::id);
    models.clear();
    for (const cfbt_productLine* line : lines) {
        // The size before the push is the new line's index, so the first gets 0. A products text
        // such as "11|12" gives the ids 11 and 12.
        models.push_back({line, GUtils::strSplit2Int(line->products, '|'), static_cast<int>(models.size())});
    }
    LogEvent::ins().GoldBook_Item_Page_Switch(static_cast<int>(battleType), score,
                                              DB::Battle().GetGoldBlackCollectCount(battleType));
}

void GoldBlackCollectDetailsPanel::setup() {
    _closeBtn->onClick.add({this, &GoldBlackCollectDetailsPanel::close});
    ResourceLoader::GetMyItemIcon(_itemTypeImage, MyItemType::GoldBlack);
    TextureLoader::ins().LoadTimeLimitSceneEntranceImage(_sceneImage, _battleType);
    // The list needs its rows before it can scroll to one of them.
    fillList();
    JumpScorllToIndex();
    EEvent::ins().On(EEventName::OnGoldBlackNewGetListChange, {this, &GoldBlackCollectDetailsPanel::JumpScorllToIndex});

    TeacherManager& teacher = TeacherManager::ins();
    // This guide follows the one that led into the page, so it waits until that one is finished.
    if (teacher.IsFinishedGuide(TeacherType::Special_GoldBlackBookCollectProgress)) {
        teacher.checkSpecial(TeacherType::Special_BookPanelGoldBlackScoreLook, _scoreBar);
    }
    TopBar::clearAllTopLayer();
}

void GoldBlackCollectDetailsPanel::fillList() {
    const auto bind = [this](int line, Ref<Node> view) {
        view->get<UIGoldBlackCollectDetailsItem>()->UpdateItem(models.at(line));
    };
    // Lines differ in height, so the list asks the pattern to measure each model.
    const auto heightOf = [this](int line, const Ref<Node>& pattern) {
        return pattern->get<UIGoldBlackCollectDetailsItem>()->heightFor(models.at(line));
    };
    _scroll->setSource({.count = static_cast<int>(models.size()), .bind = {this, bind}, .lengthOf = heightOf});
}

void GoldBlackCollectDetailsPanel::JumpScorllToIndex() {
    const auto isMarked = [](int id) { return ShowRedPointDict->contains(id); };
    for (const GoldBlackCollectDetailsModel& model : models) {
        // One marked card is enough, and the search stops at the first such line. Without a marked
        // card the list stays where it is.
        if (std::ranges::any_of(model.productIds, isMarked)) return _scroll->scrollTo(model.jumpIndex, jumpSeconds);
    }
}

void GoldBlackCollectDetailsPanel::onDestroy() {
    // The pools are static and would otherwise outlive the page.
    UIGoldBlackCollectDetailsItem::clearPools();
}
