/*
 * Shows the gold pig's gems against two gears, takes its store entry and plays the gems' flight
 * afterwards. setup fixes the amount and puts it on offer through GoldPig, buyClick starts the
 * take, and buyCompelete hands the flight to a copy of the animation that outlives the dialog.
 * openPig points to the dialog set up last, which alone may withdraw the offer.
 */
#include "offers/goldPig/screens/GoldPigPop.h"

#include <algorithm>
#include <iterator>

#include "config/DataCfg.h"
#include "config/RewardData.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "economy/rewards/screens/RewardFly.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "offers/StoresMgr.h"
#include "offers/goldPig/GoldPig.h"
#include "offers/goldPig/screens/GoldPigProgressBar.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"

COMPONENT(GoldPigAnimation);
COMPONENT(GoldPigPop);

namespace {

// The store row whose usd is shown as the price; the entry that is taken is found by its gift type
// instead.
constexpr int priceRow = 41;
constexpr float flyDelaySeconds = 1;
constexpr float flySeconds = 0.35f;

PerRun<Ref<GoldPigPop>> openPig;

}  // namespace

// ---- GoldPigAnimation

void GoldPigAnimation::Show(int reward, Callback<> cb) {
    gems = reward;
    self().setActive(true);
    if (const Ref<Animator> animator = self().get<Animator>()) {
        animator->setEnabled(true);
        if (animator->findClip("open")) animator->play("open");
    }
    // Runs at once, before the flight, which starts a second later.
    cb();
    GTimer::ins().addDelay({this, &GoldPigAnimation::fly}, flyDelaySeconds, "GoldPigAnimation Close");
}

void GoldPigAnimation::fly() {
    // The take granted the gems: the flight only shows them, and books nothing.
    if (gems > 0)
        RewardFly::ItemFly(MyItemType::Gems, gems, "gold pig gift", self().worldPosition(), {}, flySeconds, true);
    // Show runs on a copy made for one flight, so the node removes itself when done.
    self().destroy();
}

// ---- GoldPigPop

Ref<GoldPigPop> GoldPigPop::ins() {
    const Ref<GoldPigPop> pop = *openPig;
    // A dialog on its way out counts as none.
    return pop && !pop->isClosing ? pop : nullptr;
}

void GoldPigPop::queue() {
    // Keeps a single pig dialog, whether waiting in the queue or already open.
    if (GUIManager::findAutoPop<GoldPigPop>() || GUIManager::findPop<GoldPigPop>()) return;
    GUIManager::addAutoPop<GoldPigPop>();
}

std::vector<std::shared_ptr<const void>> GoldPigPop::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<GoldPigPop>());
    if (!screen) return {};
    std::vector<std::shared_ptr<const void>> held = Ahead::holdPictures(*screen);
    std::ranges::move(Ahead::holdShapes(*screen), std::back_inserter(held));
    // The button that shows while the pig holds less than the first gear is drawn grey, as it takes no taps.
    if (const Ref<Node> idle = screen->prototype().findBelow("buttonCantBuy")) {
        for (const Ref<Image>& image : idle->getAllInChildren<Image>(true)) {
            // An image without a size known ahead is skipped, as its picture cannot be readied.
            const std::optional<Vec2> size = image->sizeDrawnAhead();
            if (std::shared_ptr<const void> grey = size ? Ahead::holdPicture(image->sprite(), *size, true) : nullptr)
                held.push_back(std::move(grey));
        }
    }
    return held;
}

void GoldPigPop::setup() {
    *openPig = this;
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &GoldPigPop::buyFinish});
    closeButton->onClick.add({this, &GoldPigPop::close});
    buyButton->onClick.add({this, &GoldPigPop::buyClick});
    goldPigAnimation->setActive(false);

    goldPigAmountGear1 = GoldPigProgressBar::gear(0);
    goldPigAmountGear2 = GoldPigProgressBar::gear(1);
    // Read once: the bar, the offer and the flight all use this amount, even if the pig's holding
    // changes while the dialog is open.
    curGoldPig = DB::User().GoldPigAmount;
    GoldPig::offer(curGoldPig);
    // Divided as floats, since whole numbers would give 0 until the bar is full. 150 of 300 fills
    // half, and 450 of 300 is capped at 1.
    progress->setFillAmount(std::min(1.f, static_cast<float>(curGoldPig) / static_cast<float>(goldPigAmountGear2)));
    if (amountTxt) amountTxt->setText(fmt::format("{0}/{1}", curGoldPig, goldPigAmountGear2));

    // The first gear is the least that can be taken; the second only sets the full bar.
    const bool canTake = curGoldPig >= goldPigAmountGear1;
    buyButton->setActive(canTake);
    fullObj->setActive(canTake);
    buttonCantBuy->setActive(!canTake);

    const cfbt_stores* priced = DataCfg::cfbt_storess().find(priceRow);
    // Without the price row the labels stay blank, and the entry can still be taken.
    const std::string price = priced ? fmt::format("{}", priced->usd) : "";
    priceGear1->setText(price);
    priceGear2->setText(price);
    rewardGear1->setText(std::to_string(goldPigAmountGear1));
    rewardGear2->setText(std::to_string(goldPigAmountGear2));

    // The first entry of the gold pig's type is used, and any later one is ignored.
    for (const auto& [id, row] : DataCfg::cfbt_storess()) {
        if (row.giftType == IapGiftType::GoldPig) {
            reward = &row;
            break;
        }
    }
    if (!reward) {
        Log::error("the store has no gold pig entry");
        // Overrides the choice made above, so that a full pig without an entry shows the idle
        // button.
        buyButton->setActive(false);
        buttonCantBuy->setActive(true);
    }
}

void GoldPigPop::buyClick() {
    if (!reward || curGoldPig < goldPigAmountGear1) return;
    // While the grant waits for the server, further taps are refused by the store.
    if (StoresMgr::TakeEntry(*reward)) buyButton->setInteractable(false);
}

void GoldPigPop::buyFinish(bool succ, const cfbt_stores* row) {
    // Gives the button back only when this dialog's own entry failed, told by the address of its
    // table row.
    if (!succ && row == reward && !isClosing) buyButton->setInteractable(true);
}

void GoldPigPop::buyCompelete() {
    buyButton->setInteractable(false);
    progress->setFillAmount(0);
    // The copy goes under the dialog's parent, because the dialog and its children go away with
    // close. It starts hidden like its source until Show activates it.
    const Ref<Node> copy = goldPigAnimation->clone(self().parent());
    copy->setWorldPosition(goldPigAnimation->worldPosition());
    copy->get<GoldPigAnimation>()->Show(curGoldPig, {});
    close();
}

void GoldPigPop::onDestroy() {
    EEvent::ins().Off(EEventName::IapBuyCallBack, {this, &GoldPigPop::buyFinish});
    // If a newer dialog has taken the place, its offer must stand, so the older one leaves both
    // alone.
    if (*openPig == this) {
        *openPig = nullptr;
        GoldPig::withdraw();
    }
}
