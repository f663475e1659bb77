/*
 * Declares the dialog in which a pack's slots are filled, together with the state that a choice
 * needs until the pack is taken or the dialog closes. show() supplies the rows and callbacks, and
 * the private handlers then work on record and the selected slot. candidates() is static, so the
 * list can be worked out without opening the dialog.
 */
#pragma once

#include <vector>

#include "config/RewardData.h"
#include "platform/core/OrderedMap.h"
#include "shell/ui/BasePop.h"

class Button;
struct cfbt_reward;
struct cfbt_rewardChoose;
struct cfbt_stores;

// The chooser of a self-choose pack: the pack's fixed items, its slots and the products that may fill them.
class StoreProductChoose : public BasePop {
public:
    using EndCall = Callback<const OrderedMap<int, int>&>;

    // One filled slot; itemCell is the candidate's cell, kept so that its green mark can be
    // removed later.
    struct productInfo {
        Ref<Node> itemCell;
        int id = 0;
        int count = 0;
    };

    void show(const cfbt_stores& storeCfg, const cfbt_reward& rewardCfg, const std::vector<RewardData>& rewardDatas,
              EndCall endcall, Callback<> buyCall, int giftId = 0);

    // The candidates as product id and count, equal products added up.
    static OrderedMap<int, int> candidates(const cfbt_rewardChoose& cfg);

protected:
    void setup() override;
    void onDestroy() override;

private:
    static void addCandidate(OrderedMap<int, int>& list, int productId, int count);
    static void addUnlockProducts(const cfbt_rewardChoose& cfg, OrderedMap<int, int>& list);
    void slotClick(int index);
    void candidateClick(const Ref<Node>& cell, int productId, int count);
    void setChooseCell(int index);
    void setChooseId(const Ref<Node>& cell, int productId, int count);
    void cancelChooseId(int index);
    void checkOkShow();
    void closeClick();
    void okClick();
    void buyFinish(bool succ, const cfbt_stores* row);
    OrderedMap<int, int> picks() const;

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(okBtn);
    Ref<Node> FIELD(itemContent);
    Ref<Node> FIELD(itemCell);
    Ref<Node> FIELD(chooseCellContent);
    Ref<Node> FIELD(chooseCell);

    std::vector<Ref<Node>> chooseCells;
    std::vector<Ref<Node>> fixedCells;
    // The selected slot; it changes together with chooseCellNow, in setChooseCell().
    int chooseIndex = 0;
    Ref<Node> chooseCellNow;
    // Slot index to pick. Empty slots have no entry, so its size is the number of filled slots.
    OrderedMap<int, productInfo> record;
    const cfbt_rewardChoose* cfg = nullptr;
    const cfbt_stores* storeCfg = nullptr;
    const cfbt_reward* rewardCfg = nullptr;
    EndCall endcall;
    Callback<> buyCall;
    int giftId = 0;
    // True from an accepted take until its result arrives.
    bool isTaking = false;
};
