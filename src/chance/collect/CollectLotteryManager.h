#pragma once

#include <vector>

#include "activities/ActivityManagerBase.h"
#include "config/RewardData.h"
#include "config/rows/Prizes.h"
#include "platform/core/Callback.h"

struct cfg_collect_lottery;
enum class MyItemType : int;

// One draw of the lottery: the cell that it opened, and its prize, booked under `ticket` (0 once paid).
struct LotteryDraw {
    int hit = -1;
    std::vector<RewardData> prize;
    int ticket = 0;
};

// The collect lottery: in each period, a board of hidden prizes. A draw, paid with the period's token, a free draw,
// an ad or gems, opens one closed cell at random; when none is left a new board is dealt. It never opens by itself,
// and gives nothing at its end.
class CollectLotteryManager : public SavedPeriodActivity<CollectLotteryManager> {
public:
    const cfg_collect_lottery* CollectLottery() const { return _collectLottery; }

    // Deals a new board from the period's pool, leaving out what the player owns and the limited prizes won.
    void GenerateCollectLotteryRewardDict();
    int GetUnLockLevel() const;
    bool IsActivityUnlock() { return JudgeDuring(); }
    MyItemType GetConsumeItem() const;
    int GetConsumeItemVal() const;
    int GetGemConsumeNum() const;
    int GetRefreshGemConsume() const;
    int FreeOpenCount() const;
    int FreeRefreshCount() const;
    bool IsCanItemBuy() const;
    bool IsCanVideoAd() const;
    std::vector<int> GetNotOpenIndexList() const;
    // No closed cell is left; an empty board counts as finished.
    bool IsPeriodsFinish() const;
    bool IsExistActivity() const { return _collectLottery != nullptr; }
    bool IsShowRedPoint();

    // The cell is opened and its prize written down as won. A limited prize won earlier on a cell of that key is
    // kept, under a key that no cell has.
    void RecordWin(const CollectLotteryInfo& info);
    // Draws a closed cell at random, opens it and books its prize, so that a game that ends before the draw is shown
    // still pays it, once. There must be a closed cell.
    LotteryDraw draw();
    // Pays the draw's prize once it has been shown; `paid` runs once it is paid, `owed` when it stays owed. Paying it
    // again does nothing.
    static void payDraw(LotteryDraw& draw, Callback<> paid = {}, Callback<> owed = {});
    // Pays it, notifying, where nobody saw the draw end.
    static void payUnseen(LotteryDraw& draw);

protected:
    DataCenter::IPeriodActivity& periodSave() override;
    ActivityState RefreshData() override;
    bool DuringPop(bool isForcePop, const Callback<>& endCall) override;
    bool EndingPop(bool isForcePop, const Callback<>& endCall) override;
    void SetActivityConfig(int periods) override;
    void ActivityStart(int periods) override;
    bool JudgeDuring() override;
    int JudgeStartActivity(int& durDays) override;

private:
    void InitToDayDBData();
    void RefreshTime(const cfg_collect_lottery& nowCfg);
    bool isLimited(int rewardId, bool isMyItem) const;

    const cfg_collect_lottery* _collectLottery = nullptr;
};
