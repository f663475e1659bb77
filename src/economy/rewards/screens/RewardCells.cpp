// The operations of `RewardData`, `cfbt_reward` and `RewardUtils` that put rewards on screen.

#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "board/screens/info/ProductMergeInfo.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/language/LanguageExtend.h"
#include "platform/scene/Node.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"

namespace {

void showPicture(const RewardData& reward, const Ref<Image>& image) {
    if (reward.type == RewardType::Product) return TextureLoader::ins().SetProductIconById(reward.id, image);
    // The image may have shown a gold-black card before.
    constexpr int noProduct = 0;
    TextureLoader::ins().SetGoldBlackProduct(noProduct, image);
    ResourceLoader::GetMyItemIcon(image, reward.itemType, reward.count);
}

// Empty when the table has no row for the reward, which `setName` takes as a sign to hide the
// text.
std::string nameKeyOf(const RewardData& reward) {
    if (reward.type == RewardType::Product) {
        const cfbt_product* product = DataCfg::GetProduct(reward.id);
        return product ? product->name : "";
    }
    const cf_myItems* item = DataCfg::cf_myItemss().find(reward.itemType);
    return item ? item->name : "";
}

// Perks, passes and the like have no amount to show.
int shownCount(const RewardData& reward) {
    // This goes by the order of the enum: a kind placed at or after `MaxEnergyLimit` counts as a
    // perk and loses its number. The 0 makes `getFormatCount` return an empty text for an ordinary
    // kind. A count that is an id is passed on, so that it can be written as "x1".
    const bool isPerk = reward.type == RewardType::MyItem && reward.itemType >= MyItemType::MaxEnergyLimit;
    return isPerk && !reward.countIsId() ? 0 : reward.count;
}

// The parent may be null, which is how `SetProductInfo` makes a cell that the caller places later.
Ref<Node> makeUsualCell(const Ref<Node>& parent) {
    return checked::require(Resources::screen(RewardUtils::CellTemplate), "the reward cell").instantiate(parent);
}

}  // namespace

// The click is set along with the picture, so an image that is used again for another reward does
// not keep the tap of the former one.
void RewardData::setIcon(const Ref<Image>& image) const {
    showPicture(*this, image);
    setProductClick(type, id, image);
}

// The count goes in as it is, without `shownCount`, so a perk's number is written here though a
// cell leaves it out.
void RewardData::setIconAndNum(const Ref<Image>& image, const Ref<Text>& text) const {
    setIcon(image);
    text->setText(RewardUtils::getFormatCount(itemType, count));
}

// Only the first reward that passes the filters is shown. On false the icon has not been touched,
// so it still has its former picture.
bool cfbt_reward::setIcon(const Ref<Image>& icon, bool onlyFitBattleEnergy, bool onlyFitBattleProduct) const {
    const std::vector<RewardData> rewards = getRewardDatas(onlyFitBattleEnergy, onlyFitBattleProduct, true);
    if (!rewards.empty()) rewards.front().setIcon(icon);
    return !rewards.empty();
}

bool cfbt_reward::setIconAndNum(const Ref<Image>& icon, const Ref<Text>& num, bool onlyFitBattleEnergy,
                                bool onlyFitBattleProduct) const {
    const std::vector<RewardData> rewards = getRewardDatas(onlyFitBattleEnergy, onlyFitBattleProduct, true);
    if (rewards.empty()) {
        // The row's id is put on screen in place of a number: row 12 reads "Error_12". The icon
        // stays as it was.
        num->setText(fmt::format("Error_{}", id));
        return false;
    }
    rewards.front().setIconAndNum(icon, num);
    return true;
}

// An image without a button on its own node simply cannot be tapped. For other kinds the button is
// disabled and its old handler stays, which is why a product must both enable it and replace the
// handler. Replacing, not adding, makes one tap open one chain.
void RewardData::setProductClick(RewardType type, int id, const Ref<Image>& image) {
    const Ref<Button> button = image->node()->get<Button>();
    if (!button) return;
    button->setEnabled(type == RewardType::Product);
    if (type == RewardType::Product) button->onClick.replace([id] { RewardUtils::openMergeChain(id); });
}

void RewardData::setName(const Ref<Text>& text) const {
    const std::string key = nameKeyOf(*this);
    // Set both ways, so that a text hidden for a nameless reward comes back for the next one.
    text->setActive(!key.empty());
    if (!key.empty()) LanguageExtend::SetLang(text, key);
}

std::vector<Ref<Node>> RewardUtils::setContentShowItems(const Ref<Node>& content, const Ref<Node>& cell,
                                                        const std::vector<RewardData>& datas, bool showBg,
                                                        const CellCall& cellCall, const CellCall& productClickCall,
                                                        bool isEnableBtn) {
    // Merging comes first, so there can be fewer cells than entries in `datas`. Match the returned
    // cells to rewards through `cellCall`, which is given both, and not by their index in `datas`.
    std::vector<RewardData> merged;
    cfbt_reward::MergeRewardsData(merged, datas);

    std::vector<Ref<Node>> cells;
    for (const RewardData& reward : merged) {
        const Ref<Node> copy = cell ? cell->clone(content) : makeUsualCell(content);
        copy->setActive(true);
        cells.push_back(SetProductInfo(copy, reward, showBg, cellCall, productClickCall, isEnableBtn));
    }
    return cells;
}

// Each named child is optional, so a cell of another design may leave out what it does not show. A
// "num" that is there must have a Text, and an "icon" an Image. The cell is filled first, then
// handed to `cellCall`, then shown.
Ref<Node> RewardUtils::SetProductInfo(Ref<Node> cell, const RewardData& data, bool showBg, const CellCall& cellCall,
                                      const CellCall& productClickCall, bool isEnableBtn) {
    if (!cell) cell = makeUsualCell(nullptr);
    const bool isProduct = data.type == RewardType::Product;

    if (const Ref<Node> num = cell->find("num")) {
        num->get<Text>()->setText(getFormatCount(data.itemType, shownCount(data)));
    }
    if (const Ref<Node> icon = cell->find("icon")) showPicture(data, icon->get<Image>());
    // The info mark promises the merge chain, so it is hidden when `productClickCall` takes the
    // tap instead.
    if (const Ref<Node> info = cell->find("info")) info->setActive(isProduct && !productClickCall);
    if (const Ref<Node> bg = cell->find("bg")) {
        // Products in the gold-black table go without the background even when `showBg` asks for
        // it.
        bg->setActive(showBg && !(isProduct && DataCfg::cfbt_productGoldBlacks().contains(data.id)));
    }
    if (const Ref<Button> button = cell->get<Button>()) {
        // Only products react to a tap, so the handler below can take `data.id` as a product id.
        button->setEnabled(isProduct && isEnableBtn);
        button->onClick.replace([cell, data, productClickCall] {
            productClickCall ? productClickCall(cell, data) : openMergeChain(data.id, true);
        });
    }
    // Called after the usual filling, so it can override the texts and pictures set above. It
    // cannot hide the cell, as the next step makes it active again.
    cellCall(cell, data);
    cell->setActive(true);
    return cell;
}

void RewardUtils::openMergeChain(int productId, bool isOrderShow) {
    GUIManager::addPop<ProductMergeInfo>()->show(productId, isOrderShow);
}

// The copy has the same parent, so the local position, size and scale can be taken over unchanged.
// Only the sprite is copied from the image; any other setting of it has to be set by the caller.
Ref<Node> RewardUtils::getCopyImage(const Ref<Node>& rect) {
    const Ref<Image> image = rect->get<Image>();
    if (!image) return nullptr;
    const Ref<Node> copy = Node::create(rect->name() + "(Copy)", rect->parent());
    copy->add<Image>()->setSprite(image->sprite());
    copy->setSize(rect->size());
    copy->setScale(rect->scale());
    copy->setLocalPosition(rect->localPosition());
    return copy;
}

void RewardUtils::showItemLines(const Ref<Node>& cell, const Ref<Node>& content, const cfbt_reward& reward,
                                bool isFormatCount) {
    // Both filters are off, so energy that the active board does not use is listed too.
    for (const RewardData& item : reward.getRewardDatas(false, false, true)) {
        if (item.type != RewardType::MyItem) continue;
        const Ref<Node> line = cell->clone(content);
        // The line of a room that the player has is still made and filled, so `content` gets a
        // child for it as well.
        line->setActive(!(item.itemType == MyItemType::Room && DB::Ancient().RewardRooms.Contains(item.count)));
        ResourceLoader::GetMyItemIcon(line->get<Image>("icon"), item.itemType, item.count);
        // For a kind without a row the words stay as they are in the copied cell.
        if (const cf_myItems* kind = DataCfg::cf_myItemss().find(item.itemType)) {
            const Ref<Text> words = line->get<Text>("desc");
            // With 30 minutes of endless energy the words are given "30m" when formatted, and the
            // bare number 30 when not.
            isFormatCount ? LanguageExtend::SetLang(words, kind->desc, getFormatCount(item.itemType, item.count))
                          : LanguageExtend::SetLang(words, kind->desc, item.count);
        }
    }
}
