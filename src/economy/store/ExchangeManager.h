#pragma once

#include "data/records/ExchangeData.h"
#include "framework/singleton/GSingleton.h"

// Offers to trade a generator that the active board has several of for one of another line.
class ExchangeManager : public GSingleton<ExchangeManager> {
public:
    void setup() override {}

    bool IsUnlocked() const;
    // The active board's offers, renewed if that is due. With `isAddSlot`, one more is added.
    std::vector<ExchangeData> GetExchangeData(bool isAddSlot);
    // Drops the offers of every board.
    void ResetExchangeData();

    // The generators of those lines that the board has made its own, and whose level suits the material's.
    std::vector<int> GetAllCanExchangeCreators(int materialId, const std::vector<int>& targetLines) const;

    int SlotCount() const;
    bool canBuySlot() const;
    int slotPrice() const;
    int renewalPrice() const;
    // Seconds between automatic renewals, and until the next.
    int AutoRefreshCd() const;
    int64_t secondsToAutoRefresh() const;

private:
    // An offer for each kind of generator that can be traded in now.
    std::vector<ExchangeData> GetExchangeDataByOwnProductCreators() const;
    std::vector<ExchangeData> GetNewExchangeDataByByOwnCreators() const;
    void AddOneData(std::vector<ExchangeData>& list) const;
};
