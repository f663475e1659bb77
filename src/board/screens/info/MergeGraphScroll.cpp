/*
 * Turns the configured merge lines of one type into models and shows them in a recycling list.
 * createDatas splits each line's product ids, init keeps the models and describes them to the
 * list, and the list calls back for a row's pattern and to fill its view. A view is reused for
 * different rows, so UpdateViews rebuilds its cells each time.
 */
#include "board/screens/info/MergeGraphScroll.h"

#include "board/screens/info/ChainCell.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Lists.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"

COMPONENT(MergeGraphScrollVH);
COMPONENT(MergeGraphScroll);

namespace {

constexpr int lastBand = 3;

int bandOf(const MergeGraphScrollModel& model) {
    // Rounds up to full rows, counted from 0: 5 items give 4 / 5 = 0, 6 give 1, and 25 give 4,
    // which is cut to 3. The cast comes before the subtraction, so an empty line gives -1 / 5 = 0
    // and not a huge unsigned number.
    return std::clamp((static_cast<int>(model.productIds.size()) - 1) / ChainCell::RowCount, 0, lastBand);
}

}  // namespace

std::vector<MergeGraphScrollModel> MergeGraphScrollModel::createDatas(int tp, int& jumpIndex,
                                                                      std::optional<int> productId) {
    std::vector<MergeGraphScrollModel> models;
    for (const cfbt_productLine* line : CfgProductUtils::getMergeLinesByType(tp)) {
        std::vector<int> ids = GUtils::strSplit2Int(line->products, '|');
        // The size before the push is the index this line is about to get. Without a match
        // jumpIndex keeps the caller's value, so it must be set beforehand.
        if (productId && lists::contains(ids, *productId)) jumpIndex = static_cast<int>(models.size());
        models.push_back({std::move(ids), line->name});
    }
    return models;
}

void MergeGraphScrollVH::UpdateViews(const MergeGraphScrollModel& model) {
    LanguageExtend::SetLang(nameTxt, model.name);
    // Removes the cells of the row shown before at once, as the new ones are appended to the same
    // parent. The template cell must therefore not lie inside content.
    for (const Ref<Node>& old : content->children()) old->destroyNow();

    const int count = static_cast<int>(model.productIds.size());
    int discovered = 0;
    for (int index = 0; index < count; ++index) {
        const bool isKnown = DB::Battle().isUnlockProduct(model.productIds[index]);
        const Ref<ChainCell> cell = item->copyInto(content);
        cell->setPlace(index, count);
        cell->show(model.productIds[index], isKnown);
        cell->node()->get<Text>("num")->setText(std::to_string(index + 1));
        if (isKnown) ++discovered;
    }
    countTxt->setText(fmt::format("{}/{}", discovered, count));
    // Both numbers are 0 for a line without items, which thus counts as complete.
    self().setState("complete", discovered == count);
}

void MergeGraphScroll::init(std::vector<MergeGraphScrollModel> data, int jumpIndex) {
    // Stored before the source is set, because the callbacks read the rows from this member and
    // not from the argument.
    models = std::move(data);
    list->setSource({
        .count = static_cast<int>(models.size()),
        .bind = {this,
                 [this](int row, Ref<Node> view) { view->get<MergeGraphScrollVH>()->UpdateViews(models.at(row)); }},
        .patternOf = [this](int row) { return bandOf(models.at(row)); },
    });
    // An empty list has no row to jump to.
    if (!models.empty()) list->jumpTo(jumpIndex);
}
