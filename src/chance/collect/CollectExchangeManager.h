#pragma once

#include <vector>

#include "activities/ActivityManagerBase.h"
#include "config/rows/Prizes.h"

struct cfg_collect_exchange;
enum class MyItemType : int;

// The collect exchange: in each period, rows that each give one prize for the period's token. A row can be taken
// once; when all have been, the list starts over. It never opens by itself, and gives nothing at its end.
class CollectExchangeManager : public SavedPeriodActivity<CollectExchangeManager> {
public:
    const cfg_collect_exchange* CollectExchange() const { return _collectExchange; }

    bool IsActivityUnlock() { return JudgeDuring(); }
    bool IsShowRedPoint();
    int GetUnLockLevel() const;
    bool IsExistActivity() const { return _collectExchange != nullptr; }
    MyItemType GetConsumeItem() const;

    // Taken in this cycle, or a prize that the player owns already and could not be given again.
    bool CheckIndexOpen(int index) const;
    std::vector<CollectExchangeInfo> GetNotOpenExchangeInfoList() const;
    std::vector<int> GetNotOpenIndexList() const;
    // Whether the tokens pay for the cheapest row not yet taken.
    bool IsCanItemBuy() const;
    // The first row not taken that the tokens pay for; 0 when there is none.
    int GetCanExchangeItemIndex() const;
    bool IsPeriodsFinish() const;
    int FreeRefreshCount() const;
    int GetRefreshGemConsume() const;
    const std::vector<CollectExchangeInfo>& RewardInfoList() const;

    // Marks the rows of the cycle as not taken, and saves that.
    void ClearExchanged();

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
    void RefreshTime(const cfg_collect_exchange& nowCfg);
    const CollectExchangeInfo* findRow(int index) const;

    const cfg_collect_exchange* _collectExchange = nullptr;
};
