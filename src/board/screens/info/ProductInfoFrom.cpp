/*
 * Fills a pane with one cell for each generator it is handed. Unlocked generators come first,
 * those the running board cannot have are left out, and each remaining cell gets its icon, name
 * and level. The cells are copies of one template, hung under `content`.
 */
#include "board/screens/info/ProductInfoFrom.h"

#include "board/live/GBattle.h"
#include "board/screens/info/ChainCell.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "platform/core/Lists.h"
#include "platform/ui/Text.h"

COMPONENT(ProductInfoFrom);

namespace {

bool isDiscovered(const cfbt_product* generator) {
    return DB::Battle().isUnlockProduct(generator->id);
}

// Gold-black and tower boards have only the generators that were picked for them.
bool isOnActiveBoard(const cfbt_product& generator) {
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    if (!battle || !(battle->isGoldBlack() || battle->isTower())) return true;
    return lists::contains(battle->goldBlackNewMapCreaterIds(), generator.id);
}

}  // namespace

void ProductInfoFrom::show(const cfbt_product& _cfg, std::vector<const cfbt_product*> _creatorCfgs, bool _isOrderShow) {
    // The tab calls this each time it is opened, and a second pass would append the same cells
    // again.
    if (selfCfg) return;
    selfCfg = &_cfg;
    isOrderShow = _isOrderShow;

    // Stable, so the caller's order survives within both groups: with only B and D unlocked, A B C
    // D becomes B D A C.
    std::ranges::stable_partition(_creatorCfgs, isDiscovered);
    for (const cfbt_product* generator : _creatorCfgs) {
        if (!isOnActiveBoard(*generator)) continue;
        const Ref<ChainCell> entry = cell->copyInto(content);
        entry->show(generator->id, isDiscovered(generator));
        LanguageExtend::SetLang(entry->node()->findBelow("name")->get<Text>(), generator->name);
        entry->node()->findBelow("level")->get<Text>()->setText(fmt::format("{} {}", GWord::Level(), generator->level));
    }
}
