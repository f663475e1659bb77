#pragma once

#include <memory>

#include "data/records/GiftData.h"
#include "platform/core/PerRun.h"
#include "shell/ui/BasePop.h"

struct cf_gift;
struct cfbt_reward;
struct cfbt_stores;

// The base of the dialogs that offer a gift pack. `GiftUtils::pop` makes one from the template that the gift row
// names and then calls `show`. While one is open the top bar hides its buttons.
class GiftPopBase : public BasePop {
public:
    // The row, its offer (none for a triggered gift) and an extra product for the rewards, or 0.
    virtual void show(const cf_gift& cfg, std::shared_ptr<GiftData> data, int productIdEx);

    // Runs when the dialog goes without a take.
    Signal<> popNoBuyAction;
    static inline PerRun<int> giftPopCount;

    const cf_gift* cfg = nullptr;
    const cfbt_stores* cfgStore = nullptr;
    const cfbt_reward* cfgReward = nullptr;
    std::shared_ptr<GiftData> data;
    int productIdEx = 0;

protected:
    bool canPop() override { return cfg != nullptr; }
    // Keeps the row, the offer and the extra product that `show` was given.
    void keep(const cf_gift& giftCfg, std::shared_ptr<GiftData> giftData, int extraProduct);
    void setup() override;
    void onDestroy() override;

    // Takes an entry of this dialog, so that its row is booked as bought when the take succeeds.
    void takeEntry(const cfbt_stores& store);
    // "FrontPage" at home, else "GameScene".
    static const char* clickPos();
    // The row's price text, or its dollars.
    static std::string priceText(const cfbt_stores& store);
    // Set up, and not yet destroyed.
    bool isShownNow() const { return isShown; }

private:
    bool isShown = false;
};
