#pragma once

#include "orders/cards/Order.h"
#include "orders/special/RoleState.h"

class Slider;
struct cfbt_orderSpecial;

// The card of a customer whose patience runs out. The better the mood when the order is ready, the better the prize.
class OrderSpecial : public Order {
public:
    bool refresh() override;
    // Seconds, which may be negative. The full time is never passed.
    void addSpcTime(int addTime);
    // Adds the seconds at once, so that nothing can lose them, but the card shows them only at `showGivenTime`.
    // Returns the seconds that fitted under the full time.
    int giveSpcTime(int addTime);
    void showGivenTime(int given);
    // Catches up the seconds spent in the background.
    void timePass(float second);
    // In world units.
    Vec2 getAddTimeEffPos() const;

    void onDestroy() override;

    // The time-out dialog asks for an answer only while the card is in view and waiting.
    bool canPopReset() const { return isOnScreen() && !isBusy(); }
    // Its answer: keep the customer waiting for another while, or let them go.
    void onResetAnswered(bool isKept);
    // The timer goes on, as when the time-out dialog was dropped.
    void startTicking();
    bool isThief() const;

    // In seconds.
    float maxTime = 0;

private:
    void setInfo() override;
    void pay() override;
    std::string restingClip() const override;

    void showFirst();
    void tick();
    void showTimeChanged();
    // The seconds that the card shows.
    int64_t shownSeconds() const;
    RoleState moodByTime() const;
    void setState(RoleState state);
    // The timer stands still while a prize is drawn.
    bool hasPrize() const;
    void drawPrize();
    void withdrawPrize();
    void showReadyEffect(bool isShown);

    bool isOnScreen() const;
    void timeFinish();
    void resetTime();
    void saveOrders() const;

    Ref<Image> FIELD(moodImg);
    Ref<Slider> FIELD(pro);
    Ref<Image> FIELD(proImg);
    Ref<Button> FIELD(randomBtn);
    Ref<Node> FIELD(fxNode);

    const cfbt_orderSpecial* cfg = nullptr;
    RoleState stateNow = RoleState::angry;
    // The fewest seconds for each mood, happiest first.
    std::vector<int64_t> stateTimes;
    Ref<Node> finishFx;
    int saveTimer = 0;
    // Given, and on their way to the card.
    int64_t unshownSeconds = 0;
    // The timer waits for the answer of the time-out dialog.
    bool isOrderSpecialResetShow = false;
};
