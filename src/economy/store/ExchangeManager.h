#pragma once

#include "data/records/ExchangeData.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"
#include "platform/core/Geometry.h"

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

    // Whether the active board has the offer's material, and at least that many generators of its line.
    bool hasMaterialAmong(const ExchangeData& offer, int generators) const;
    // Trades one of the offer's material in for its generator, for its price in gems: the material leaves the board,
    // which is saved at once, and the generator is paid to the desk, its flight raised from `from`. `done` runs then;
    // nothing happens while the board has too few of the material or the gems fall short.
    void exchange(const ExchangeData& offer, Vec2 from, Callback<> done);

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
