#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/queries/CfgProductUtils.h"
#include "enums/ProductCreatorType.h"
#include "platform/scene/Component.h"

class Product;
struct ProductCreatorData;

// One generator of an item. Production fills its store, refills move the store into its shop, and pops empty the
// shop onto the board. A chest only unlocks and is emptied.
class ProductCreator : public Component {
public:
    // Nothing when the record names no known generator.
    static Ref<ProductCreator> create(Product& product, std::shared_ptr<ProductCreatorData> data);
    void init();
    void stop();

    // Whether anything popped.
    bool tryPop(bool isClick);
    // Catches up seconds in which it did not tick.
    void timePass(float seconds);
    void boxUnlock();
    void speedupTime(int seconds, const std::string& tag);
    void speedupTimeMax(const std::string& tag);
    float getRemainTime() const;
    // The share of the wait that is still to run.
    float remainingShare() const;

    bool isChest() const;
    bool lacksMaterials() const;
    bool canAddMat(int id) const;
    void addMat(int id);
    // Whether a tap would pop for energy.
    bool checkEnergyTag() const;
    std::vector<int> getCanPopProduct(bool isOnlyCanOrderProduct) const;

    Ref<Product> product;
    const cfbt_productCreator* cfg = nullptr;
    ProductCreatorType type = ProductCreatorType::INVALID;
    std::shared_ptr<ProductCreatorData> data;
    std::vector<int> needsMats;
    bool isCdPause = false;
    // Told the seconds left on every tick.
    Callback<float> onCdAction;

private:
    void followLines();
    void buildPopList();
    void refreshPopDatas(BattleType battleType);

    void MyUpdate();
    bool isTicking() const;
    void createAction();
    void fillAction();
    void autoPopAction();
    void boxUnlockAction();
    void fill();
    int room() const;
    // The length of the wait: a production, or a chest's unlocking.
    int cdMax() const;

    bool isFed(int id) const;
    bool readyToPop();
    bool hasEnergy() const;
    std::vector<ProductBornData> drawPicks() const;
    void payEnergy() const;
    void afterPop(int placed);
    void removeChest();
    void markDirty() const;

    int createCD = 1;
    float tickCd = 0.1f;
    float cdRemainTime = 0;
    float fillTimer = 0;
    float autoPopTimer = 0;
    // How the running wait was last shortened.
    std::string speedType = "Recover";
    CfgProductUtils::BornList popDatas;
};
