#pragma once

#include <memory>
#include <vector>

#include "board/live/BattleEntityBase.h"
#include "enums/BattleType.h"

struct ProductData;

// Decides when a board is written: once it has been left alone for a moment, and whenever the app may end.
class BattleDataSaveRobot : public BattleEntityBase {
public:
    static constexpr float saveTimeDelay = 3;
    // A board that is never left alone is saved after this long all the same.
    static constexpr float forceSaveTimeDelay = 180;

    void setHolder(const Ref<GBattle>& holder) override;

    void willSaveData() { needSave = true; }
    bool isDirty() const { return needSave; }
    void save();
    // Notes the present as the time at which the board was left.
    void saveTime() const;
    // Keeps a record that could not become an item, so that every save writes it back.
    void addCacheNoConfigProducts(const std::shared_ptr<ProductData>& data);

    // The board has ended: its items are not written again.
    void retire() { retired = true; }
    // The save has been replaced: nothing at all is written again.
    void discard() { retired = discarded = true; }

    void update() override;
    void onAppPause(bool paused) override;
    void onAppQuit() override;
    void onDestroy() override { leave(); }

private:
    void leave();

    BattleType battleType = BattleType::battle;
    std::vector<std::shared_ptr<ProductData>> cacheNoConfigProducts;
    bool needSave = false;
    bool retired = false;
    bool discarded = false;
    float timer = 0;
    float forceTimer = 0;
};
