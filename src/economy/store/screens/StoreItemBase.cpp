/*
 * Fills the store's entry cells: show() takes over a model and calls refresh() to draw it. The
 * cell for gems and adverts matches the model's rows by index to its child nodes and sets name,
 * price, icon and tap on each. showAhead() uses the same showIcon() on pictures out of sight, so
 * the icons readied are those shown later.
 */
#include "economy/store/screens/StoreItemBase.h"

#include "assets/ResourceLoader.h"
#include "config/rows/StoreRows.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/store/StoreUtils.h"
#include "framework/language/LanguageExtend.h"
#include "offers/StoresMgr.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(StoreItemGemsAndAd);

namespace {

int gemsOf(const cfbt_stores& row) {
    if (row.giftType != IapGiftType::Gems) return 0;
    const std::vector<RewardData> rewards = RewardUtils::GetRewardsByRewardID(row.rewardId, true, true);
    // Looks at the first reward alone. Zero means that there is no amount to show, and setInfo()
    // then hides the number.
    return !rewards.empty() && rewards.front().itemType == MyItemType::Gems ? rewards.front().count : 0;
}

}  // namespace

void StoreItemBase::show(StoreModel shown) {
    model = std::move(shown);
    refresh();
}

const cfbt_stores* StoreItemBase::GetStoreCfg() const {
    // An entry without rows is logged as an error and gives null, so callers have to check.
    if (!model.cfgList.empty()) return model.cfgList.front();
    Log::error("no find cfbt_stores");
    return nullptr;
}

void StoreItemBase::showAhead(PicturesOutOfSight&, const StoreModel&) const {}

// The names must count up from item0 without a gap: with item0, item1 and item3, the search ends
// at the missing item2 and gives two nodes.
std::vector<Ref<Node>> StoreItemBase::getItems() const {
    std::vector<Ref<Node>> items;
    while (const Ref<Node> item = self().find(fmt::format("item{}", items.size()))) items.push_back(item);
    return items;
}

void StoreItemBase::setInfo(const Node& item, const cfbt_stores& row, int gems) {
    LanguageExtend::SetLang(item.get<Text>("info/name"), row.name);
    item.get<Text>("btn/_price")->setText(StoreUtils::priceText(row));
    if (const Ref<Node> num = item.find("info/num")) {
        num->setActive(gems > 0);
        num->get<Text>()->setText(RewardUtils::getFormatCount(MyItemType::Gems, gems));
    }
}

void StoreItemGemsAndAd::refresh() {
    const std::vector<Ref<Node>> items = getItems();
    for (size_t i = 0; i < items.size(); ++i) {
        // With 3 nodes and 2 rows the third node is hidden; with 2 nodes and 3 rows the third row
        // is not shown.
        items[i]->setActive(i < model.cfgList.size());
        if (!items[i]->isActive()) continue;

        const cfbt_stores* row = model.cfgList[i];
        setInfo(*items[i], *row, gemsOf(*row));
        showIcon(items[i]->get<Image>("icon"), *row);
        // Replaced because refresh() can run again on the same cell. The handler keeps a pointer
        // to the row, which therefore has to outlive it.
        items[i]->get<Button>("btn")->onClick.replace([row] { StoresMgr::TakeEntry(*row); });
    }
}

void StoreItemGemsAndAd::showAhead(PicturesOutOfSight& pictures, const StoreModel& shown) const {
    const std::vector<Ref<Node>> items = getItems();
    for (size_t i = 0; i < items.size() && i < shown.cfgList.size(); ++i) {
        // A node without an icon is passed over here, and no picture is readied for it.
        if (const Ref<Node> icon = items[i]->find("icon")) showIcon(pictures.like(*icon), *shown.cfgList[i]);
    }
}

void StoreItemGemsAndAd::showIcon(const Ref<Image>& icon, const cfbt_stores& row) {
    // Only gem rows use their own icon; a row of another gift type gets the AdFree icon.
    if (row.giftType == IapGiftType::Gems) {
        icon->setSprite(ResourceLoader::GetStoreIcon(row.icon));
    } else {
        ResourceLoader::GetMyItemIcon(icon, MyItemType::AdFree);
    }
}
