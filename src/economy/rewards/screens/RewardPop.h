#pragma once

#include "config/RewardData.h"
#include "shell/ui/BasePop.h"

class Button;
struct cfbt_reward;

// The dialog that pays out rewards. They are granted silently before it opens; when it closes their icons fly off,
// and the counters move as they land.
class RewardPop : public BasePop {
public:
    using OpenCall = Callback<Ref<RewardPop>>;

    // Grants the rewards through the owed rewards, unless `isOnlyShow`, and opens the dialog once they are paid. A gain
    // of gems waits for the server; when that fails they stay owed, to be paid when it answers, and only `failCall`
    // runs. A caller marks what it granted as the grant is asked for, not when it succeeds.
    static void tryShow(std::vector<RewardData> datas, const std::string& logtag, OpenCall succCall = {},
                        bool isOnlyShow = false, Callback<> failCall = {}, Callback<> closeCall = {});
    static void tryShow(const RewardData& data, const std::string& logtag, OpenCall succCall = {},
                        bool isOnlyShow = false, Callback<> failCall = {}, Callback<> closeCall = {});
    static void tryShow(const cfbt_reward& cfg, const std::string& logtag, OpenCall succCall = {},
                        bool isOnlyShow = false, Callback<> failCall = {}, Callback<> closeCall = {});
    // An id that the table lacks fails.
    static void tryShow(int rewardId, const std::string& logtag, OpenCall succCall = {}, bool isOnlyShow = false,
                        Callback<> failCall = {}, Callback<> closeCall = {});
    // With only the energy and the products that suit the active board.
    static void tryShowActiveBattle(const cfbt_reward& cfg, const std::string& logtag, OpenCall succCall = {},
                                    bool isOnlyShow = false, Callback<> failCall = {}, Callback<> closeCall = {});
    // For rewards that the player has already paid for or used up: where `tryShow` would fail, they are owed.
    // Returns the booking's ticket.
    static int tryShowEarned(std::vector<RewardData> datas, const std::string& logtag, OpenCall succCall = {},
                             Callback<> owedCall = {}, Callback<> closeCall = {});

    // Grants all of the rewards or none through the owed rewards, without a dialog; what cannot be paid now stays owed,
    // and `owedCall` runs.
    static void SaveRewardData(std::vector<RewardData> datas, const std::string& logtag, bool isNotify,
                               Callback<> succCall = {}, Callback<> owedCall = {});
    static std::vector<RewardData> getDatas(const cfbt_reward& cfg, bool OnlyFitEnergy, bool onlyFitBattleProduct);
    // Opens the dialog and grants nothing.
    static Ref<RewardPop> getRewardPop(std::vector<RewardData> datas, const std::string& logtag);

    void init(std::vector<RewardData> rewards, const std::string& tag);
    // Puts a glow behind every reward.
    void addLights();

    void close() override;
    void onDestroy() override;

private:
    void setup() override;
    void popCellsIn();

    Ref<Node> FIELD(itemContent);
    Ref<Button> FIELD(okBtn);
    // More cells than this switch the template to its state "many".
    int FIELD(roomyCount, 6);

    std::vector<RewardData> datas;
    std::vector<Ref<Node>> itemTrans;
    std::string _logTag;
};
