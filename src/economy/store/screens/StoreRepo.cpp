/*
 * Runs the store tab that switches between the exchange and the sold generators, which can be
 * bought back here. The generators' page builds its rows from the sale records when it is first
 * shown. A row that is bought back removes itself and then has the page check whether any records
 * remain. The records belong to the active battle's type, so the page needs a battle to be active.
 */
#include "economy/store/screens/StoreRepo.h"

#include "board/live/GBattle.h"
#include "board/views/ViewProductOperate.h"
#include "config/DataCfg.h"
#include "config/RewardData.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Repo.h"
#include "economy/store/ExchangeManager.h"
#include "economy/store/StoreRepoManager.h"
#include "economy/store/screens/StoreExchange.h"
#include "economy/store/screens/StoreHelpPops.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(StoreRepoItem);
COMPONENT(StoreRepo);
COMPONENT(StoreRepoAndExchange);

namespace {

std::vector<int> soldGenerators() {
    return DB::Repo().GetRecordDatas(GBattle::ActiveBattle()->battleType());
}

}  // namespace

void StoreRepoItem::InitData(const cfbt_product& cfg, Callback<> onBought) {
    productId = cfg.id;
    bought = std::move(onBought);
    _price = StoreRepoManager::price(cfg);

    const RewardData generator = RewardData().setProduct(productId, 1);
    generator.setIcon(_imageProductIcon);
    generator.setName(_textName);
    _textPrice->setText(std::to_string(_price));
    _buttonBuy->onClick.replace({this, [this] {
                                     // The icon's position is read at the tap, as the row may have
                                     // moved since it was filled.
                                     StoreRepoManager::ins().BuyBack(productId,
                                                                     _imageProductIcon->node()->worldPosition(),
                                                                     {this, &StoreRepoItem::handOver});
                                 }});
}

void StoreRepoItem::handOver() {
    TeacherManager::ins().finishSpecial(TeacherType::Special_RepoClickButtonRepo);
    // Undoing the sale now would give the generator a second time.
    GBattle::ActiveBattle()->viewProductOperate()->clearBackProduct();
    // Hidden first, so that the row is out of sight even if its destruction is not immediate. The
    // callback below is a member, so the component has to live until this method returns.
    setActive(false);
    self().destroy();
    bought();
}

void StoreRepo::show() {
    // exchange returns the old flag: false on the first call, which builds the rows, and true on
    // later ones, which do nothing.
    if (!std::exchange(initFlag, true)) UpdateItems();
}

void StoreRepo::UpdateItems() {
    // A copy of the records, so that removing one inside the loop does not disturb the iteration.
    const std::vector<int> sold = soldGenerators();
    LogEvent::ins().Repo_Click(static_cast<int>(sold.size()));
    // Goes backwards: records 5, 8, 9 give the rows 9, 8, 5.
    for (auto id = sold.rbegin(); id != sold.rend(); ++id) {
        const cfbt_product* cfg = DataCfg::GetProduct(*id);
        // A product that is gone from the config or has no creatorIDs gets no row. Its record is
        // dropped too, or the page would not count as empty once the other rows are gone.
        if (!cfg || cfg->creatorIDs.empty()) {
            StoreRepoManager::ins().RemoveRecordData(*id);
            continue;
        }
        const Ref<Node> row = _item->node()->clone(_itemParent);
        row->setActive(true);
        row->get<StoreRepoItem>()->InitData(*cfg, {this, &StoreRepo::showWhetherEmpty});
    }
    showWhetherEmpty();
    // Relies on showWhetherEmpty having just set this: the tutorial step needs a row to point at.
    if (_itemParent->isActive()) {
        TeacherManager::ins().checkSpecial(TeacherType::Special_RepoClickButtonRepo, _itemParent->parent());
    }
}

void StoreRepo::showWhetherEmpty() {
    // Asks the records and not the child nodes, among which the pattern or a row on its way out
    // may still be.
    const bool isEmpty = soldGenerators().empty();
    _noItemsTips->setActive(isEmpty);
    _describe->setActive(!isEmpty);
    _itemParent->setActive(!isEmpty);
}

void StoreRepoAndExchange::start() {
    (ExchangeManager::ins().IsUnlocked() ? _toggleExchange : _toggleRepo)->setOn(true);
    // The listeners are added after the first toggle is set, so that setting it does not show a
    // page. The call at the end does that once.
    for (const Ref<Toggle>& toggle : {_toggleExchange, _toggleRepo}) {
        toggle->onValueChanged.add({this, [this](bool isOn) {
                                        // A switch changes both toggles, and only the one turned
                                        // on shows its page.
                                        if (isOn) showPage();
                                    }});
    }
    hasStarted = true;
    showPage();
}

void StoreRepoAndExchange::onEnable() {
    // Skips an enabling that comes before start, when no toggle has been chosen yet.
    if (hasStarted) showPage();
}

void StoreRepoAndExchange::showPage() {
    const bool isExchange = _toggleExchange->isOn();
    _storeExchange->setActive(isExchange);
    _storeRepo->setActive(!isExchange);
    isExchange ? _storeExchange->show() : _storeRepo->show();
}

void StoreRepoAndExchange::helpClick() {
    GUIManager::addPop<StoreExchangeHelp>();
}
