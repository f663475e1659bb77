/*
 * Shows the race's standings, its announcement and its rules. The scroll takes copied standings
 * from the manager, puts signs at the promotion and demotion limits, and feeds a recycling list
 * whose cell pattern follows the type of each row; the player's row also has an item of its own.
 * holdPictures builds the same rows from the loaded prefab before the dialog opens. The
 * announcement and the list mark themselves as seen in their setup, and these marks move the
 * manager's tryPop on to its next step.
 */
#include "rankings/star/screens/StarRankingActivityDialog.h"

#include <algorithm>
#include <iterator>

#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "data/player/Account.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "rankings/screens/PinnedOwnRow.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/star/screens/StarRankingActivityItem.h"
#include "services/analytics/LogEvent.h"
#include "shell/dialogs/RenamePop.h"
#include "shell/ui/GUIManager.h"

COMPONENT(StarRankingActivityScroll);
COMPONENT(StarRankingActivityDialog);
COMPONENT(StarRankingActivityPrepare);
COMPONENT(StarRankingActivityTip);

namespace {

constexpr const char* helpTemplate = "Prefabs/StarRankingActivityTip";

StarRankingActivityMgr& manager() {
    return StarRankingActivityMgr::ins();
}

StarRankingData sign(StarRankingDataType type) {
    StarRankingData row;
    row.dataType = type;
    // A sign has no place: -1 keeps it out of the comparisons with the demotion limit.
    row.ranking = -1;
    return row;
}

}  // namespace

// Gives an index into the list's patterns, so these values must match the order of the patterns in
// the prefab.
int MyParamsWithPrefab::GetItem(StarRankingDataType dataType) {
    switch (dataType) {
        case StarRankingDataType::UpSign: return boundaryUpItem;
        case StarRankingDataType::DownSign: return boundaryDownItem;
        default: return rankItem;
    }
}

void StarRankingActivityScreens::showRankTypeBackground(const std::vector<Ref<Node>>& bgs) {
    const int rankType = DB::StarRankingActivity().RankType;
    // The rank type is the index of the background to show; a type outside the list leaves them
    // all hidden.
    for (int i = 0; i < std::ssize(bgs); ++i) bgs[i]->setActive(i == rankType);
}

// Expects rows sorted by place. With lastUp 2 and firstDown 4, places 1 to 5 become 1, 2, up sign,
// 3, down sign, 4, 5.
std::vector<StarRankingData> StarRankingActivityScroll::withBoundaries(std::vector<StarRankingData> rows, int lastUp,
                                                                       int firstDown) {
    const auto up = std::ranges::find_if(rows, [lastUp](const auto& row) { return row.ranking > lastUp; });
    // No sign goes in where it would part nothing: when the first row is already past the limit,
    // or when no row is.
    if (up != rows.begin() && up != rows.end()) rows.insert(up, sign(StarRankingDataType::UpSign));
    // Due while some row stands below the first demoted place; it goes in front of that place's first row.
    const bool isDownDue = std::ranges::any_of(rows, [firstDown](const auto& row) { return row.ranking > firstDown; });
    const auto down = std::ranges::find_if(rows, [firstDown](const auto& row) {
        return row.dataType == StarRankingDataType::Normal && row.ranking >= firstDown;
    });
    if (isDownDue && down != rows.begin()) rows.insert(down, sign(StarRankingDataType::DownSign));
    return rows;
}

std::vector<StarRankingData> StarRankingActivityScroll::standings(StarRankingData& own) const {
    std::vector<StarRankingData> rows = manager().GetPlayerData(own);
    // Without a row of rules, or with fewer than two limits, the standings come back without
    // signs.
    if (const cf_starRanking* cfg = manager().cfgStarRanking(); cfg && cfg->upDownCondition.size() >= 2)
        rows = withBoundaries(std::move(rows), cfg->upDownCondition[0], cfg->upDownCondition[1]);
    return rows;
}

// Called on the loaded prototype and not on an open dialog, so it fills copies made in `pictures`
// and leaves `datas` and `ownIndex` as they are.
void StarRankingActivityScroll::showAhead(PicturesOutOfSight& pictures) const {
    // As many as the list's first view holds.
    constexpr size_t firstRows = 10;
    StarRankingData own;
    const std::vector<StarRankingData> rows = standings(own);
    if (ownItem) pictures.copyOf(*ownItem->node())->get<StarRankingActivityItem>()->Init(own, true, true, true, true);
    for (size_t i = 0; i < rows.size() && i < firstRows && list; ++i) {
        const int pattern = MyParamsWithPrefab::GetItem(rows[i].dataType);
        // A prefab with fewer patterns than the row types need loses that row's pictures here
        // instead of reading past the end.
        if (pattern >= std::ssize(list->patterns())) continue;
        const Ref<Node> row = pictures.copyOf(*list->patterns()[static_cast<size_t>(pattern)]);
        if (const auto item = row->get<StarRankingActivityItemBase>()) item->Init(rows[i], true, true, true, true);
    }
}

// The list works on its own copy of the standings, which later queries leave alone.
void StarRankingActivityScroll::start() {
    StarRankingData own;
    datas = standings(own);
    ownItem->Init(own, true, true, true, true);
    // Searched after the signs are in, so this is a list index and not a place: with one sign
    // after place 2 and no ties, place 3 has index 3.
    const auto ownRow = std::ranges::find_if(datas, [](const StarRankingData& row) { return row.isOwn; });
    ownIndex = ownRow == datas.end() ? -1 : static_cast<int>(ownRow - datas.begin());
    list->setSource({.count = static_cast<int>(datas.size()),
                     .bind = {this, &StarRankingActivityScroll::bindRow},
                     .patternOf = [this](int index) { return MyParamsWithPrefab::GetItem(datas.at(index).dataType); },
                     .canReuse =
                         [this](const Ref<Node>& cell, int index) {
                             // Cells that hold a player item serve normal rows, and the others
                             // serve signs; without this split, a recycled sign could be bound to
                             // a player's data.
                             return cell->get<StarRankingActivityItem>()
                                        ? datas.at(index).dataType == StarRankingDataType::Normal
                                        : datas.at(index).dataType != StarRankingDataType::Normal;
                         }});
}

void StarRankingActivityScroll::update() {
    if (list && ownItem) PinnedOwnRow::follow(*list, ownIndex, *ownItem->node());
}

void StarRankingActivityScroll::bindRow(int index, Ref<Node> row) {
    if (index < 0 || index >= std::ssize(datas)) return;
    // Goes through the base type, so player rows and signs are filled by the same call.
    if (const auto item = row->get<StarRankingActivityItemBase>()) item->Init(datas[index], true, true, true, true);
}

// Builds the first view out of sight and returns what keeps its pictures loaded; they stay held as
// long as the caller keeps the result. It is empty when the screen or its scroll is not found.
std::vector<std::shared_ptr<const void>> StarRankingActivityDialog::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<StarRankingActivityDialog>());
    const Ref<StarRankingActivityScroll> list =
        screen ? screen->prototype().getInChildren<StarRankingActivityScroll>(true) : nullptr;
    if (!list) return {};
    PicturesOutOfSight pictures("StarRankingPictures");
    list->showAhead(pictures);
    // Comes after showAhead, as the texts have their words only once the rows are filled.
    pictures.drawTexts();
    std::vector<std::shared_ptr<const void>> held = pictures.hold(screen.get());
    std::ranges::move(Ahead::holdShapes(*screen), std::back_inserter(held));
    return held;
}

void StarRankingActivityDialog::setup() {
    StarRankingActivityScreens::showRankTypeBackground(bgs);
    closeBtn->onClick.add({this, &StarRankingActivityDialog::close});
    helpBtn->onClick.add({this, [] {
                              const std::string name =
                                  fmt::format("{}{}", helpTemplate, DB::StarRankingActivity().RankType.Get());
                              GUIManager::addPopByName<StarRankingActivityTip>(name);
                          }});
    // Set however the dialog was opened, so a player who came by the entrance does not get it
    // again as an automatic pop.
    DB::StarRankingActivity().IsAutoEjected = true;
    StarRankingData own;
    const std::vector<StarRankingData> rows = manager().GetPlayerData(own);
    StarRankingActivityMgr::Rows shared;
    for (const StarRankingData& row : rows) shared.push_back(std::make_shared<StarRankingData>(row));
    LogEvent::ins().Activity_Ranking_Open(shared, own);
    tw = GUtils::CDTimer(timeTex, manager().GetActivityEndTime(), {this, &StarRankingActivityDialog::close});
}

void StarRankingActivityDialog::onDestroy() {
    // The countdown carries a callback bound to this dialog, so it is stopped when the dialog
    // goes.
    tw.kill();
}

void StarRankingActivityPrepare::setup() {
    // Must be set before okClick runs, or its tryPop would ask for this dialog again instead of
    // the list.
    DB::StarRankingActivity().IsAutoPopPre = true;
    if (const cf_starRanking* cfg = manager().cfgStarRanking()) {
        LanguageExtend::SetLang(nameTxt, cfg->name);
        LanguageExtend::SetLang(descTxt, cfg->desc);
    }
    StarRankingActivityScreens::showRankTypeBackground(bgs);
    closeBtn->onClick.add({this, &StarRankingActivityPrepare::close});
    okBtn->onClick.add({this, &StarRankingActivityPrepare::okClick});
}

// A player who has chosen a name may change it before the race; the ranking opens after.
void StarRankingActivityPrepare::okClick() {
    if (DB::Account().IsEditorName()) {
        // The callback captures nothing of this dialog, which closes below while the rename pop
        // may still be open.
        GUIManager::addPop<RenamePop>({[] { StarRankingActivityMgr::ins().tryPop(true); }});
    } else {
        manager().tryPop(true);
    }
    close();
}
