#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "enums/ProductPutState.h"
#include "enums/ProductState.h"
#include "platform/core/Fields.h"

// An item as it is stored: a flat row of integers.
struct ProductCompressData {
    std::deque<int> FIELD(d);

    // Takes the next integer, or gives `defaultValue` when the row has ended.
    int Dequeue(int defaultValue);
};

// The state of one generator of an item.
struct ProductCreatorData {
    int FIELD(id, -1);
    // Items made and waiting to become charges.
    int FIELD(storeCount);
    // Charges: items ready to pop.
    int FIELD(shopCount);
    bool FIELD(isLock);
    bool FIELD(isUnlocking);
    // How much of the current wait, for charges or for unlocking, has passed, in seconds.
    float FIELD(runTimes);
    // The materials fed so far.
    std::vector<int> FIELD(mats);

    int getMatsLen() const { return static_cast<int>(mats.size()); }
    // How many integers `Serialize` writes.
    int getLen() const;
    void Serialize(ProductCompressData& p) const;
    void Deserialize(ProductCompressData& p);
};

// One item of a board, a bag or a desk.
struct ProductData {
    int FIELD(id);
    // The item's place in the last save, which orders the bag and the desk.
    int FIELD(sort);
    ProductPutState FIELD(pState, ProductPutState::Map);
    ProductState FIELD(state, ProductState::Open);
    // The state that the item takes when its box opens.
    ProductState FIELD(box2state, ProductState::Cobweb);
    int FIELD(unlockLv);
    int FIELD(row, -1);
    int FIELD(col, -1);
    // Seconds that a bubble has lived.
    float FIELD(bubbleTimes);
    int FIELD(adCount);
    // Only the first survives a save.
    std::vector<std::shared_ptr<ProductCreatorData>> FIELD(pcDatas);
    // Read from the list that all boards share, which is where an item that the tables do not know goes back to.
    bool isShared = false;

    void Serialize(int sortId, ProductCompressData& p) const;
    void Deserialize(ProductCompressData& p);
};

using ProductDataList = std::vector<std::shared_ptr<ProductData>>;

// Converts between items and their stored form.
struct ProductCompressDataManager {
    static ProductDataList GetProductDatas(const std::vector<ProductCompressData>& records);
    // Sort ids count from 1.
    static std::vector<ProductCompressData> GetProductCompressDatas(const ProductDataList& items);
    static ProductCompressData GetProductCompressDatas(int sortId, const ProductData& item);
};
