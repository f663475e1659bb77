/*
 * Turns items into flat rows of integers and back. The integers carry no names, so each Serialize
 * and its Deserialize must handle the same fields in the same order. An item's row ends with a
 * length and, when that is above 0, the row of its first generator. Reading consumes a row from
 * the front, and one that ends early gives defaults for the remaining fields.
 */
#include "data/records/ProductData.h"

namespace {

// The integers that ProductCreatorData::Serialize writes ahead of the materials, their count
// included. With two materials the run is 9 long.
constexpr int generatorFixedLength = 7;

template <class Enum>
Enum dequeue(ProductCompressData& p, Enum defaultValue) {
    return static_cast<Enum>(p.Dequeue(static_cast<int>(defaultValue)));
}

// A stored length is believed only as far as the row goes.
std::deque<int> dequeueRun(ProductCompressData& p) {
    // A negative length gives an empty run, and a length of 9 with only 4 integers left gives
    // those 4.
    const int length = p.Dequeue(0);
    const auto end = p.d.begin() + std::clamp(length, 0, static_cast<int>(p.d.size()));
    std::deque<int> run(p.d.begin(), end);
    p.d.erase(p.d.begin(), end);
    return run;
}

}  // namespace

int ProductCompressData::Dequeue(int defaultValue) {
    if (d.empty()) return defaultValue;
    const int next = d.front();
    d.pop_front();
    return next;
}

int ProductCreatorData::getLen() const {
    return generatorFixedLength + getMatsLen();
}

void ProductCreatorData::Serialize(ProductCompressData& p) const {
    p.d.insert(p.d.end(), {id, storeCount, shopCount, isLock, isUnlocking, static_cast<int>(runTimes), getMatsLen()});
    p.d.insert(p.d.end(), mats.begin(), mats.end());
}

void ProductCreatorData::Deserialize(ProductCompressData& p) {
    id = p.Dequeue(-1);
    storeCount = p.Dequeue(0);
    shopCount = p.Dequeue(0);
    // A missing flag reads as locked.
    isLock = p.Dequeue(1) == 1;
    isUnlocking = p.Dequeue(0) == 1;
    runTimes = static_cast<float>(p.Dequeue(0));
    const std::deque<int> materials = dequeueRun(p);
    mats.assign(materials.begin(), materials.end());
}

void ProductData::Serialize(int sortId, ProductCompressData& p) const {
    // The casts drop fractions: a bubble time of 12.7 comes back as 12.
    p.d.insert(p.d.end(), {id, sortId, static_cast<int>(pState), static_cast<int>(state), static_cast<int>(box2state),
                           unlockLv, row, col, static_cast<int>(bubbleTimes), adCount});
    p.d.push_back(pcDatas.empty() ? 0 : pcDatas.front()->getLen());
    if (!pcDatas.empty()) pcDatas.front()->Serialize(p);
}

void ProductData::Deserialize(ProductCompressData& p) {
    id = p.Dequeue(-1);
    sort = p.Dequeue(0);
    pState = dequeue(p, ProductPutState::Map);
    state = dequeue(p, ProductState::Open);
    box2state = dequeue(p, ProductState::Open);
    unlockLv = p.Dequeue(0);
    row = p.Dequeue(0);
    col = p.Dequeue(0);
    bubbleTimes = static_cast<float>(p.Dequeue(0));
    adCount = p.Dequeue(0);

    // Looks at the length before dequeueRun removes it. The generator then reads from a run of its
    // own, so it cannot take integers beyond that length.
    const bool hasGenerator = !p.d.empty() && p.d.front() > 0;
    ProductCompressData generator{.d = dequeueRun(p)};
    if (hasGenerator) pcDatas.emplace_back(std::make_shared<ProductCreatorData>())->Deserialize(generator);
}

ProductDataList ProductCompressDataManager::GetProductDatas(const std::vector<ProductCompressData>& records) {
    ProductDataList items;
    // Each row is copied because Deserialize uses it up.
    for (ProductCompressData copy : records) items.emplace_back(std::make_shared<ProductData>())->Deserialize(copy);
    return items;
}

std::vector<ProductCompressData> ProductCompressDataManager::GetProductCompressDatas(const ProductDataList& items) {
    std::vector<ProductCompressData> records;
    int sortId = 0;
    for (const auto& item : items) records.push_back(GetProductCompressDatas(++sortId, *item));
    return records;
}

ProductCompressData ProductCompressDataManager::GetProductCompressDatas(int sortId, const ProductData& item) {
    ProductCompressData record;
    item.Serialize(sortId, record);
    return record;
}
