#pragma once

#include <memory>

#include "board/live/BattleEntityBase.h"
#include "platform/core/Geometry.h"

class CustomGridItem;
class Image;
class OrderLeave;
class Template;
class Text;
struct OrderData;
struct RewardData;

// A card on the order strip, from its arrival through payment or leaving to its closing.
// However it goes, its order is removed, counted and paid at most once.
class OrderBase : public BattleEntityBase {
public:
    // Makes the card at the end of the strip. Nothing, and a report, when it cannot be set up.
    static Ref<OrderBase> create(const Ref<GBattle>& battle, const std::shared_ptr<OrderData>& data);

    // Looks at the board again, and answers whether the order can be handed in.
    virtual bool refresh() = 0;
    void insertGridItem(bool isFrontSpecialOrder, int index);
    // Leaves the customer standing, so that a board that is shown again does not replay the arrival.
    virtual void SetAnimDisabled();
    // Plays the clip if the figure has it, and returns to the rest.
    void react(std::string_view clip);
    // Whether all of the card is on screen.
    bool isInScene() const;
    // It is being served or is on its way out, and takes no more requests.
    bool isBusy() const { return isFinishing || isRemoved || isClosing; }

    // Pays the order and closes the card.
    void submitFinish();
    // The customer goes without paying, which still counts for the daily tasks.
    void leave();
    // The same without that count.
    void leaveWithRefresh(bool _closeRefresh);
    void close();
    // Where the reward starts its flight, in world units.
    Vec2 rewardFrom(const RewardData& reward) const;

    // Handing in product by product, which only cards with products can.
    virtual void setSubmitByStep() {}
    virtual void submitByStep() {}
    // After a reset, `submitProductHas` is true once for each product that has been handed in.
    virtual void resetSubmitProductsCopy() {}
    virtual bool submitProductHas(int /*productId*/) { return false; }

    // The saved record itself.
    std::shared_ptr<OrderData> data;
    Ref<CustomGridItem> FIELD(gridItem);
    OptionalRef<OrderLeave> FIELD(orderLeave);
    float sortId = 0;
    // The findings of the last refresh.
    bool canSubmit = false;
    int tagProductCount = 0;
    // A line of a chapter hangs on the card.
    bool isTalking = false;

protected:
    virtual void setInfo() = 0;
    virtual void setReward();
    // The payment itself, which `submitFinish` runs once.
    virtual void pay();
    // The card has shrunk away and is about to be destroyed.
    virtual void onClosed();
    // The clip that the customer plays while nothing happens.
    virtual std::string restingClip() const;
    void rest();
    void removeFromStrip();

    // Everything that is drawn.
    Ref<Node> FIELD(content);
    // The items are on their way to the card.
    bool isFinishing = false;
    int GoldPigAnomunt = 0;
    bool closeRefresh = true;

private:
    void init();
    void loadRole();
    void roleLoadEnd(std::shared_ptr<const Template> figure);
    void roleLoadDefault();
    void showReward(RewardData& reward);
    void reportCompletion() const;
    // False when nothing has taken off that would close the card.
    bool flyRewards();
    void payReward(const RewardData& reward);
    void reportProductOutput(const RewardData& reward) const;

    OptionalRef<Node> FIELD(roleAnim);
    // A card that shows no reward has none of these.
    OptionalRef<Image> FIELD(rewardProductIcon);
    OptionalRef<Node> FIELD(rewardItemObj);
    OptionalRef<Text> FIELD(rewardGoldTxt);
    OptionalRef<Image> FIELD(rewardItemIcon);
    OptionalRef<Node> FIELD(goldPos);
    OptionalRef<Node> FIELD(rewardProductObj);

    Ref<Node> role;
    bool isRemoved = false;
    bool isClosing = false;
};
