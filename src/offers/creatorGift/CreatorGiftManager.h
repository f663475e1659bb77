#pragma once

#include <memory>
#include <vector>

#include "data/records/CreatorGiftData.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Signal.h"

struct cf_creatorGift;
struct cfbt_stores;

// Table questions of the generator gift.
class CreatorGiftUtils {
public:
    // The first row of that id; false, logged, when there is none.
    static bool getConfigById(int id, const cf_creatorGift*& cfg);
    static int getStoreId(const cf_creatorGift& cfg);
    // The rows that taps can open, by line, in table order.
    static OrderedMap<int, std::vector<const cf_creatorGift*>> getLineNeed();
    // The other rows of the line at the same level, or at a lower one.
    static std::vector<const cf_creatorGift*> getRelatedConfigs(const cf_creatorGift& selfCfg, bool isEqual,
                                                                bool isMin);
};

// Offers a generator of the line whose generators the player taps most, on the main board, for a few hours. Taking
// it opens the next link of its chain.
class CreatorGiftManager : public GSingleton<CreatorGiftManager> {
public:
    static constexpr int _saveDelayTime = 20;

    void setup() override;

    void addClickCount(int line);
    // The main board's saved gift.
    const CreatorGiftData& data() const { return *_data; }
    // Closes the open gift once its time has run out.
    void timeEnd();
    void refresh() { refreshWithNextId(-1); }
    void refreshWithNextId(int nextId);
    void setAutoPop();
    void delaySaveData();

    Signal<> OnBuySuccAction;
    // A gift opened or closed.
    Signal<> onOfferChange;

private:
    bool addNew(const cf_creatorGift& cfg);
    void resetNew(const cf_creatorGift& cfg, int creatorId);
    void setOpen(bool isOpen, const cf_creatorGift* buyCfg);
    void addFinishId(int id, const char* logText);
    void willSave();
    void save();
    void IapBuyCallBack(bool isSucc, const cfbt_stores* cfgStore);
    void onPause(bool isPause);

    OrderedMap<int, std::vector<const cf_creatorGift*>> lineNeedCreateCount;
    std::shared_ptr<CreatorGiftData> _data = std::make_shared<CreatorGiftData>();
};
