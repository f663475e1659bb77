#pragma once

#include <memory>
#include <vector>

#include "platform/core/PerRun.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;
struct cfbt_stores;

// Plays the pig's opening, and sends its gems to the top bar.
class GoldPigAnimation : public Component {
public:
    // The gems are already the player's: the flight only shows them.
    void Show(int reward, Callback<> cb);

private:
    void fly();

    int gems = 0;
};

// The dialog of the gold pig: how full it is, and its entry once it holds the first gear.
class GoldPigPop : public BasePop {
public:
    // The dialog, while it is open.
    static Ref<GoldPigPop> ins();
    // The entry was taken, and the gems are the player's: the dialog closes and its animation flies them.
    void buyCompelete();
    // Queues the dialog as an automatic pop.
    static void queue();
    // Its pictures and what its rounded boxes are drawn from, held ready on the atlas's pages while the holds live, for
    // where it may open at any moment: its first frame then neither waits for them nor sends them.
    static std::vector<std::shared_ptr<const void>> holdPictures();

    // The gems that the take pays: what the pig held when the dialog opened.
    int curGoldPig = 0;

protected:
    void setup() override;
    void onDestroy() override;

private:
    void buyClick();
    void buyFinish(bool succ, const cfbt_stores* row);

    Ref<Button> FIELD(buyButton);
    Ref<Button> FIELD(buttonCantBuy);
    Ref<Button> FIELD(closeButton);
    Ref<Text> FIELD(priceGear1);
    Ref<Text> FIELD(rewardGear1);
    Ref<Text> FIELD(priceGear2);
    Ref<Text> FIELD(rewardGear2);
    Ref<Image> FIELD(progress);
    OptionalRef<Text> FIELD(amountTxt);
    Ref<Node> FIELD(fullObj);
    Ref<Node> FIELD(goldPigAnimation);
    const cfbt_stores* reward = nullptr;
    int goldPigAmountGear1 = 0;
    int goldPigAmountGear2 = 0;
};
