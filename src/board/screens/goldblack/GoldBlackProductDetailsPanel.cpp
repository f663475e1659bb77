/*
 * Shows a card in every configured quality, with one entry for each. ShowView finds the card's row
 * and asks the active board for the matching card of each quality; the entry then draws that card
 * beside the name, description and background of the quality.
 */
#include "board/screens/goldblack/GoldBlackProductDetailsPanel.h"

#include "assets/textures/TextureLoader.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleGoldBlackManager.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/language/LanguageExtend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(UIGoldBlackProductDetailsItem);
COMPONENT(GoldBlackProductDetailsPanel);

void UIGoldBlackProductDetailsItem::UpdateItem(int cardId, const cfbt_productQualityInfo& quality) const {
    // Without a matching card the cell stays as it was cloned, while the texts of the quality are
    // still filled in.
    if (cardId >= 0) RewardUtils::SetProductInfo(_productCell, RewardData().setProduct(cardId, 1));
    LanguageExtend::SetLang(_qualityLabel, quality.qualityName);
    LanguageExtend::SetLang(_qualityDesLabel, quality.qualityDesInfo);
    TextureLoader::ins().LoadGoldBlackDesBg(_qualityBg, quality.productQuality);
}

// Entries are added without removing earlier ones, so this is meant to be called once for each
// dialog.
void GoldBlackProductDetailsPanel::ShowView(int productId) {
    const cfbt_productGoldBlack* card = DataCfg::cfbt_productGoldBlacks().find(productId);
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    if (!card || !battle) return ForceClose();

    for (const cfbt_productQualityInfo& quality : DataCfg::cfbt_productQualityInfos()) {
        const Ref<Node> entry = _item->clone(_itemParent);
        entry->setActive(true);
        // The lookup goes by the row's whriteProductId, not by the id that was passed in.
        const int twin =
            battle->battleGoldBlackManager()->getGoldBlackId(card->whriteProductId, quality.productQuality);
        entry->get<UIGoldBlackProductDetailsItem>()->UpdateItem(twin, quality);
    }
}

void GoldBlackProductDetailsPanel::setup() {
    _closeBtn->onClick.add({this, &GoldBlackProductDetailsPanel::close});
}
