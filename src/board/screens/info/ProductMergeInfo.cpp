/*
 * Runs a dialog with two tabs for one item. `show` looks up the item, `canPop` refuses to open
 * without one, and `setup` fills the header, collects the generators and starts on the item's own
 * tab. Apart from the dialog, `GetLines` tells which generators make items of a line, using an
 * index that is built once for each kind of board and then reused.
 */
#include "board/screens/info/ProductMergeInfo.h"
#include "board/generators/BornLists.h"

#include "assets/textures/TextureLoader.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/live/GBattle.h"
#include "board/screens/info/ProductInfoFrom.h"
#include "board/screens/info/ProductInfoSelf.h"
#include "config/DataCfg.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/ProductRows.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "platform/core/Lists.h"
#include "platform/core/PerRun.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

COMPONENT(ProductMergeInfo);

namespace {

// Gold-black and tower boards override generators, and what a gold-black chest holds depends on the board asked for.
struct GeneratorSet {
    bool isGoldBlack;
    bool isTower;
    BattleType battleType;

    // `std::map` needs an order for its keys. This one covers all three fields, so sets that
    // differ in any of them get separate indexes.
    auto operator<=>(const GeneratorSet&) const = default;
};

using GeneratorsByLine = std::map<int, std::vector<int>>;

PerRun<std::map<GeneratorSet, GeneratorsByLine>> _linesCache;

GeneratorsByLine indexGenerators(const GeneratorSet& set) {
    GeneratorsByLine lines;
    for (const cfbt_productCreator* creator : DataCfg::GetProductCreatorAll(set.isGoldBlack, set.isTower)) {
        const bool isBoxGoldBlack = creator->type == ProductCreatorType::BoxGoldBlack;
        const auto born = BornLists::getCreateProductBornDatas(isBoxGoldBlack, set.battleType, creator->products);
        for (const ProductBornData& output : born.datas) {
            const cfbt_product* product = DataCfg::GetProduct(output.id);
            if (!product) continue;
            std::vector<int>& makers = lines[product->productLineID];
            // A creator often makes several items of one line and must still be listed there once.
            lists::addOnce(makers, creator->id);
        }
    }
    return lines;
}

}  // namespace

std::vector<const cfbt_product*> ProductMergeInfo::GetLines(BattleType battleType, int productLineID) {
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    // With no active board both flags are false, the same as on a board that is neither gold-black
    // nor a tower.
    const GeneratorSet set{battle && battle->isGoldBlack(), battle && battle->isTower(), battleType};
    if (!_linesCache->contains(set)) _linesCache->emplace(set, indexGenerators(set));

    std::vector<const cfbt_product*> generators;
    // `at` relies on the set having just been added. `[]` gives an empty list for a line that no
    // creator makes, so the result is then empty.
    for (const int id : _linesCache->at(set)[productLineID]) {
        if (const cfbt_product* generator = DataCfg::GetProduct(id, true)) generators.push_back(generator);
    }
    return generators;
}

void ProductMergeInfo::show(int _productId, bool _isOrderShow) {
    productId = _productId;
    isOrderShow = _isOrderShow;
    cfg = DataCfg::GetProduct(productId, true);
}

bool ProductMergeInfo::canPop() {
    // `setup` and both tabs use `cfg` unchecked and rely on this test. It is null when `show`
    // found no row for the id.
    return cfg && !ProductMoveTrigger::HasOneOperation();
}

void ProductMergeInfo::setup() {
    closeBtn->onClick.add({this, &ProductMergeInfo::close});
    closeBtn2->onClick.add({this, &ProductMergeInfo::close});
    TextureLoader::ins().SetProductIconById(productId, icon);
    LanguageExtend::SetLang(nameTxt, cfg->name);
    levelTxt->setText(fmt::format("{} {}", GWord::Level(), cfg->level));

    // One listener serves both tabs: `fromTg` going off is what brings back the item's own pane.
    fromTg->onValueChanged.add({this, [this](bool isOn) { isOn ? showFrom() : showSelf(); }});
    fromCreatorCfgs = GetLines(cfg->battleType, cfg->productLineID);
    fromTg->setActive(!fromCreatorCfgs.empty());
    selfTg->setOn(true);
    // Called directly too, because `fromTg` may not change when the dialog starts on this tab. A
    // repeated call adds no cells, as the pane fills only once.
    showSelf();
}

void ProductMergeInfo::showSelf() {
    infoFrom->setActive(false);
    infoSelf->setActive(true);
    infoSelf->show(*cfg, this, isOrderShow);
}

void ProductMergeInfo::showFrom() {
    // The dialog keeps its size, so that the tabs stay under the finger.
    infoFrom->node()->setHeight(infoSelf->node()->height());
    infoSelf->setActive(false);
    infoFrom->setActive(true);
    // The list is passed by value, so the pane's sorting leaves `fromCreatorCfgs` in its order.
    infoFrom->show(*cfg, fromCreatorCfgs, isOrderShow);
}
