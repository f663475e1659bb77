/*
 * Settles what the device keeps when the server's data arrives, applies rewards that need special
 * handling, and guards the ways to sign in. A sync takes a copy of the device's item counts, lets
 * the server's data into the modules, and then puts back the counts that the device should win.
 * Signing in, tips and special grants go out through the save hooks.
 */
#include "data/DBUtils.h"

#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "data/SaveHooks.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/board/Battle.h"
#include "data/player/Account.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "data/records/Authentication.h"
#include "data/sync/DataManager.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "platform/Host.h"
#include "platform/device/Device.h"

namespace {

// Copied into the callback of each attempt, so it outlives the call that started the sync.
struct SyncRequest {
    bool isForce;
    bool isNotify;
    int maxRepeats;
    Callback<bool> callBack;
};

// The module now holds the server's counts. Those that the device is to keep are put back.
void reconcileItems(const ItemCounts& deviceCounts, bool isForce) {
    DataCenter::User& user = DB::User();
    // Walks the copy, not the module, which changes on the way. Kinds that only the server has
    // stay as read.
    for (const auto& [kind, deviceCount] : deviceCounts) {
        const int* serverCount = user.Items.find(kind);
        if (!serverCount) {
            user._SetItemOnlyLocal(kind, deviceCount);
            continue;
        }
        // No count is below zero, so such a one is damaged or forged. The device's goes back to the server.
        const bool isUnreadable = *serverCount < 0;
        if (isUnreadable) {
            Log::error("The server's count of {} is {}, which cannot be; the device keeps {}", kind, *serverCount,
                       deviceCount);
        }
        // Unforced, the server wins only with fewer gems: device 100 and server 80 leaves 80,
        // while server 120 is set back to 100. For other kinds the device's count is restored
        // either way.
        const bool serverWins = !isUnreadable && (isForce || (kind == MyItemType::Gems && *serverCount < deviceCount));
        if (!serverWins && *serverCount != deviceCount) user._SetItem(kind, deviceCount);
    }
}

// The counts and desk caches, and each field that the device found damaged, which the server may still hold.
std::string fieldsToReadBack() {
    std::string fields = "User.items,Products.saveDeskCache";
    for (const auto& [name, handle] : DataManager::I().DictCls) {
        for (const std::string& field : handle->damagedFields()) fields += fmt::format(",{}.{}", name, field);
    }
    return fields;
}

void requestServerData(const SyncRequest& request, int attempt) {
    // Shared by two callbacks: one fills it, the other compares with it later. The copy has to be
    // taken before the server's counts overwrite the module, or there would be nothing left to
    // restore.
    const auto deviceCounts = std::make_shared<ItemCounts>();
    const auto onRead = [=](const DataCenter::JsonMembers* data) {
        if (data) {
            // Damage is forgotten only after a successful read, so a repeated attempt still asks
            // for the damaged fields.
            for (const auto& [name, handle] : DataManager::I().DictCls) handle->forgetDamage();
            reconcileItems(*deviceCounts, request.isForce);
            request.callBack(true);
            if (request.isNotify) EEvent::ins().Emit(EEventName::UpdateUserItems);
        } else if (attempt > request.maxRepeats) {
            // Attempts count from 1, so maxRepeats is the number of retries after the first: with
            // 2, the third failure reports false; with 0, the first does.
            request.callBack(false);
        } else {
            Log::debug("第{0}次重连！！！！！！！！！！！！", attempt);
            // The new attempt takes its own copy of the counts, so changes made since the last one
            // are kept.
            requestServerData(request, attempt + 1);
        }
    };
    DataManager::I().HttpGetServer2Local(fieldsToReadBack(), onRead,
                                         [deviceCounts] { *deviceCounts = DB::User().Items.Get(); });
}

// The count of these kinds is an id or a one-off, so taking one away must not grant it again.
void grantOnce(MyItemType kind, int value) {
    switch (kind) {
        case MyItemType::Room: DB::Ancient().RewardRooms.AddOnce(value); break;
        case MyItemType::DecorateReward:
        case MyItemType::GoldBattlePass:
        case MyItemType::TimeBattlePass:
        case MyItemType::WishingPass:
        case MyItemType::WeeklyCard:
        case MyItemType::SuperWeeklyCard: SaveHooks::installed().grantSpecial(kind, value); break;
        default: break;
    }
}

}  // namespace

void DBUtils::CheckGuestLogin() {
    // A second sign-in would pull the account from under one whose saves are still being merged.
    if (DB::Account().IsLogin() || DataCenterLoginMgr::I().pAuth) return;
    SaveHooks::installed().logIn(Authentication::PlatformType::Guest);
}

void DBUtils::LoginAgain() {
    if (!DB::Account().IsLogin() || DataCenterLoginMgr::I().pAuth) return;
    using Authentication::PlatformType;
    // A stored platform name that does not parse falls back to a guest login.
    const auto platform = parseEnum<PlatformType>(DB::Account().LoginPlatform.Get()).value_or(PlatformType::Guest);
    Log::warning("The server no longer knows the token, so the {} login is made again", platform);
    SaveHooks::installed().logIn(platform);
}

bool DBUtils::CheckLoginAndNet() {
    const bool isLogin = DB::Account().IsLogin();
    if (isLogin && Host::device().reachable) return true;
    // A player who is both logged out and offline gets the login tip.
    SaveHooks::installed().showTip(isLogin ? GWord::NoNet() : GWord::LoginTip());
    return false;
}

void DBUtils::SyncServerData(bool isForceServerData, bool isNotify, int maxRereqCount, Callback<bool> callBack) {
    requestServerData({isForceServerData, isNotify, maxRereqCount, std::move(callBack)}, 1);
}

void DBUtils::SpecialItemTypeRewardProcess(MyItemType tp, int value) {
    if (tp == MyItemType::BagExtraSlot) {
        // The value is added as it is, so a negative one takes slots away.
        DB::Battle().BagSlot += value;
    } else if (tp == MyItemType::EnergyInfinite || tp == MyItemType::EnergyExtraInfinite) {
        SaveHooks::installed().grantSpecial(tp, value);
    } else if (value > 0) {
        grantOnce(tp, value);
    }
}

void DBUtils::SetFormClientReward(const cfbt_reward& cfg, const std::string& logTag) {
    const std::vector<RewardData> rewards = cfg.getRewardDatas(true, true, true);
    for (const auto& [kind, row] : DataCfg::cf_myItemss()) {
        if (row.changeType != "fromClient") continue;
        for (const RewardData& reward : rewards) {
            // Entries of the same kind are not summed first; two of them make two changes, each
            // with its own log entry.
            if (reward.type != RewardType::MyItem || reward.itemType != kind) continue;
            Log::debug("FormClient Reward : {} count : {}", kind, reward.count);
            DB::User().changeItem(kind, reward.count, logTag);
        }
    }
}

void DBUtils::SetValue(DataCenter::AbsDataModel& cls, std::string_view key, const Json& value) {
    // A key that the module does not have is ignored.
    if (DataCenter::SavedField* field = cls.findField(key)) field->read(value);
}
