/*
 * Offers a gold-black card to the player in a dialog and collects it when the receive button is
 * clicked. The entry point adds the dialog, builds a callback around the card and the dialog, and
 * passes it on with the card's id. ShowTips merely stores these values and setup draws them, so
 * they must be stored before setup runs.
 */
#include "board/screens/goldblack/GoldBlackCollectTipsPop.h"

#include "board/items/ProductGoldBlack.h"
#include "board/screens/goldblack/GoldBlackProductDetailsPanel.h"
#include "economy/rewards/RewardUtils.h"
#include "enums/TeacherType.h"
#include "platform/ui/Button.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(GoldBlackCollectTipsPop);

void GoldBlackCollectTipsPop::offer(const Ref<ProductGoldBlack>& card, bool isFirst, const std::string& source) {
    const auto pop = GUIManager::addPop<GoldBlackCollectTipsPop>();
    // The dialog closes even if the card has gone meanwhile.
    const auto collect = [card, pop, source] {
        if (card) card->collect(source);
        pop->close();
    };
    // The id is read without a check, so the caller must pass a card that exists; the check in the
    // callback covers only the later click.
    pop->ShowTips(card->id(), collect, 1, isFirst);
}

void GoldBlackCollectTipsPop::ShowTips(int productId, Callback<> collectCallBack, int count, bool isFristShow) {
    _productId = productId;
    _collectCallBack = std::move(collectCallBack);
    _count = count;
    _isFirstShow = isFristShow;
}

void GoldBlackCollectTipsPop::setup() {
    _closeBtn->onClick.add({this, &GoldBlackCollectTipsPop::close});
    _receiveBtn->onClick.add({this, &GoldBlackCollectTipsPop::receiveClick});
    _detailsBtn->onClick.add({this, &GoldBlackCollectTipsPop::detailsClick});

    self().setState("first", _isFirstShow);
    RewardUtils::setContentShowItems(_itemParent, _item, {RewardData().setProduct(_productId, _count)});
    if (_isFirstShow)
        TeacherManager::ins().checkSpecial(TeacherType::Special_GoldBlackPopGuideCollect, _receiveBtn->node());
}

void GoldBlackCollectTipsPop::receiveClick() {
    TeacherManager::ins().finishSpecial(TeacherType::Special_GoldBlackPopGuideCollect);
    // Closing is left to the callback, so one that is passed straight to ShowTips has to close the
    // dialog as well.
    _collectCallBack();
}

void GoldBlackCollectTipsPop::detailsClick() const {
    GUIManager::addPop<GoldBlackProductDetailsPanel>()->ShowView(_productId);
}
