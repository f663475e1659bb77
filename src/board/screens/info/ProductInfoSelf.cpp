/*
 * Fills a pane in two parts: the item's whole merge line, then, for an item with creators, what it
 * makes now and what its next level adds. `show` runs this once and keeps the panel, because two
 * buttons in the line's cells close it: the jump to the store and the direct purchase for gems.
 * The cells are copies of two templates, one for the line and one for the outputs.
 */
#include "board/screens/info/ProductInfoSelf.h"
#include "board/generators/BornLists.h"

#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "board/screens/info/ChainCell.h"
#include "config/DataCfg.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/OrderRows.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/StoreProduct.h"
#include "data/player/User.h"
#include "economy/store/screens/Store.h"
#include "framework/language/GWord.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/GUtilsScene.h"
#include "framework/widgets/UIGray.h"
#include "orders/OrderDirectBuyManager.h"
#include "platform/core/Lists.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"

COMPONENT(ProductInfoSelf);

namespace {

// Limits only what the next level adds; the present outputs are shown in full.
constexpr size_t mostNextOutputs = 5;

// Joins the outputs of the creator rows listed in `creatorIDs`, in that order: "3|7" gives those
// of row 3, then those of row 7. An id without a row is skipped, and an item that two rows make
// stays in the list twice.
std::vector<ProductBornData> outputsOf(const cfbt_product& generator, BattleType battleType) {
    std::vector<ProductBornData> outputs;
    for (const int creatorId : GUtils::strSplit2Int(generator.creatorIDs, '|')) {
        const cfbt_productCreator* creator = DataCfg::GetProductCreator(creatorId);
        if (!creator) continue;
        const bool isBoxGoldBlack = creator->type == ProductCreatorType::BoxGoldBlack;
        const auto born = BornLists::getCreateProductBornDatas(isBoxGoldBlack, battleType, creator->products);
        outputs.insert(outputs.end(), born.datas.begin(), born.datas.end());
    }
    return outputs;
}

}  // namespace

void ProductInfoSelf::show(const cfbt_product& _cfg, const Ref<BasePop>& panel, bool _isOrderShow) {
    // `cfg` doubles as the mark that the cells exist, since the dialog calls this on each return
    // to the tab.
    if (cfg) return;
    cfg = &_cfg;
    // Must be set before `showLine`, which copies it into the handlers of the buttons.
    _panel = panel;
    isOrderShow = _isOrderShow;
    showLine();
    if (!cfg->creatorIDs.empty()) showProduce();
}

void ProductInfoSelf::showLine() {
    const std::vector<int> line = CfgProductUtils::getMergeGraph(*cfg);
    const int count = static_cast<int>(line.size());
    lineContent->setState("rows", count > ChainCell::RowCount);
    for (int index = 0; index < count; ++index) {
        const int id = line[index];
        // The item being explained counts as known even when it was never unlocked, so its own
        // cell still gets the mark and the buttons below.
        const bool isKnown = id == cfg->id || DB::Battle().isUnlockProduct(id);
        const Ref<ChainCell> cell = lineCell->copyInto(lineContent);
        cell->setPlace(index, count);
        cell->show(id, isKnown);
        if (!isKnown) continue;
        cell->node()->at("choose")->setActive(id == cfg->id);
        AddJumpToStore(id, cell->node());
        CheckShowDirectBuy(id, cell->node());
    }
}

void ProductInfoSelf::showProduce() {
    const std::vector<ProductBornData> outputs = outputsOf(*cfg, cfg->battleType);
    producesTxt->setActive(true);
    showOutputs(producesContent, outputs);

    // An id of 0 marks the end of the line, where there is no next item to look up.
    const int nextId = CfgProductUtils::getMergeId(*cfg);
    const cfbt_product* next = nextId > 0 ? DataCfg::GetProduct(nextId) : nullptr;
    // Asked for the board of the shown item, not of the next one, so that the two lists differ by
    // level alone.
    std::vector<ProductBornData> added = next ? outputsOf(*next, cfg->battleType) : std::vector<ProductBornData>();
    // Leaves what is new at the next level: 1, 2 now and 1, 2, 3 next leave 3. Only ids are
    // compared, so a known item in another state is not new.
    std::erase_if(added, [&](const auto& output) { return lists::contains(outputs, output.id, &ProductBornData::id); });
    // Cuts a longer list to five. Without `min`, `resize` would fill a list of three up with two
    // blank outputs.
    added.resize(std::min(added.size(), mostNextOutputs));

    // The caption has two uses: it heads the additions, or it says that the last level is reached.
    // It is hidden when a next level exists but adds nothing.
    producesNextTxt->setActive(!added.empty() || nextId == 0);
    if (nextId == 0) producesNextTxt->setText(GWord::Max_level() + "!");
    if (!added.empty()) showOutputs(producesNextContent, added);
}

void ProductInfoSelf::showOutputs(const Ref<Node>& content, const std::vector<ProductBornData>& outputs) const {
    content->setActive(true);
    content->setState("rows", std::ssize(outputs) > ChainCell::RowCount);
    for (const ProductBornData& output : outputs) {
        const Ref<ChainCell> cell = outputCell->copyInto(content);
        cell->show(output.id, true);
        if (output.state == ProductState::Cobweb) UIGray::SetProductGray(cell->icon);
    }
}

void ProductInfoSelf::AddJumpToStore(int productId, const Ref<Node>& cell) {
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    if (Store::ins() || !battle || battle->isGoldBlack() || !DB::StoreProduct().IsCanBuyProductInStore(productId))
        return;
    const Ref<Button> jumpBtn = cell->get<Button>("jumpBtn");
    jumpBtn->setActive(true);
    // The handler has its own copy of `_panel` and reads no member of the pane when it is clicked.
    jumpBtn->onClick.add([panel = _panel] {
        GUIManager::addPop<Store>()->show(StoreType::Item);
        panel->close();
    });
}

void ProductInfoSelf::CheckShowDirectBuy(int productId, const Ref<Node>& cell) {
    const OrderDirectBuyManager& offers = OrderDirectBuyManager::Instance();
    if (!offers.IsShowDirectBuyBtn(productId)) return;
    const Ref<Node> directBuy = cell->at("directBuy");
    directBuy->setActive(true);
    // An offer that is shown relies on this row being there, as its duration is the total of the
    // countdown.
    const int totalSecond = checked::require(OrderDirectBuyManager::DirectBuyConfig(), "the offer's row").durationTime;
    const Tween countdown =
        GUtils::CDTimerForImage(directBuy->get<Image>("countDownImage"), offers.CurrentResidueTime(), totalSecond,
                                {directBuy, [directBuy] { directBuy->setActive(false); }});

    // Read once and captured below, so the amount on the button is the amount that is charged.
    const int price = BattleUtils::getBuyProductGems(productId);
    directBuy->get<Text>("payBtn/Text")->setText(std::to_string(price));
    // Runs as the callback of the gem change, so the panel and the offer are tested before use.
    // The countdown is stopped before the purchase is passed on.
    const auto deliver = [panel = _panel, directBuy, countdown, productId] {
        if (panel) panel->close();
        if (directBuy) directBuy->setActive(false);
        countdown.kill();
        OrderDirectBuyManager::Instance().OnProductBuy(productId);
    };
    // The amount is signed: a price of 20 is passed as -20.
    directBuy->get<Button>("payBtn")->onClick.add(
        [price, deliver] { DB::User().changeItem(MyItemType::Gems, -price, "DirectBuyProduct", deliver); });
}
