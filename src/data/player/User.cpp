/*
 * Checks, applies and stores changes to the player's item counts, and raises the level in exchange
 * for stars. The public ways of changing items end in `changeItems`, which checks the whole set
 * before any count moves. A gain of gems is first posted to the server and applied on its reply;
 * other changes are applied before the call returns. `apply` then stores each count, runs the
 * item's side effects, and tells the listeners and analytics. Each count is kept under a key of
 * its own, so loading, writing and deleting handle the entries one by one.
 */
#include "data/player/User.h"

#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "data/DBUtils.h"
#include "data/SaveHooks.h"
#include "data/modules/board/Order.h"
#include "data/store/AssembleDB.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "platform/core/PerRun.h"

namespace DataCenter {
namespace {

// The waiting pop stays until the server has answered, however long that takes.
constexpr float serverPatienceSeconds = 36'000;

constexpr int unknownLevel = -1;
PerRun<int> maxLevel{unknownLevel};

std::string itemKey(MyItemType kind) {
    return "items." + enumName(kind);
}

// Counts come from mail and from the server too, so a sum must not wrap round.
int sumWithin(int a, int b, int least) {
    // The sum is made in 64 bits and then clamped: 2,147,483,000 + 1,000 gives 2,147,483,647.
    // Counts pass 0 as `least`; sums of changes, which may be negative, pass the lowest int.
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, least, std::numeric_limits<int>::max()));
}

}  // namespace

struct User::Change {
    ItemCounts deltas;
    ItemTag tag;
    Callback<> succAction;
    bool isNotify;
};

ItemCounts IUser::startItems() {
    using enum MyItemType;
    return {{Gold, 300}, {Gems, 100}, {Star, 0}, {Energy, 100}, {MyItemType::AdFree, 0}, {EnergyExtra, 100}};
}

void User::changeItems(ItemCounts datas, const ItemTag& tag, Callback<> succAction, bool isNotify,
                       Callback<> failAction, bool forceUploadServer) {
    if (!checkBalance(datas)) {
        failAction();
        return;
    }
    const Change change{std::move(datas), tag, std::move(succAction), isNotify};
    // Only the sign of the gems matters here. Other items in the same change wait along with them,
    // so that the set stays whole.
    if (forceUploadServer && change.deltas.valueOr(MyItemType::Gems) > 0) {
        applyAfterServer(change, std::move(failAction));
    } else {
        apply(change, {});
    }
}

// Waives energy costs while energy is infinite, and reports the first kind that falls short.
bool User::checkBalance(ItemCounts& deltas) const {
    // Edits the caller's map: a waived cost becomes 0, which `apply` skips, so listeners hear
    // nothing of it. With 5 energy and a change of -8 the result would be -3, and the whole set is
    // refused.
    for (auto& [kind, delta] : deltas) {
        if (delta >= 0) continue;
        const bool isEnergy = kind == MyItemType::Energy || kind == MyItemType::EnergyExtra;
        if (isEnergy && isEnergeInfinite(kind)) {
            delta = 0;
        } else if (int64_t{getItem(kind)} + delta < 0) {
            EEvent::ins().Emit(EEventName::MyItemNotEnough, kind);
            return false;
        }
    }
    return true;
}

void User::applyAfterServer(const Change& change, Callback<> failAction) {
    SaveHooks::installed().openWaiting(serverPatienceSeconds);
    ItemCounts totals;
    JsonMembers body;
    for (const auto& [kind, delta] : change.deltas) {
        // The server is sent new totals, not differences: 100 gems and a gain of 50 post 150.
        body.add(enumName(kind), toJson(totals.add(kind, sumWithin(getItem(kind), delta, 0))));
    }
    // An older count that is still on its way may land after this post, and would then be the server's last word.
    const auto otherChanges = Asse->uploads.watchChanges();
    // The change is captured by value, since the caller's object is gone by the time the reply
    // comes.
    auto onReply = [=, this](bool accepted) mutable {
        SaveHooks::installed().closeWaiting();
        if (!accepted) {
            SaveHooks::installed().showNoNet();
            failAction();
            return;
        }
        Log::debug("forceUploadServer succ:{}", change.tag.value_or(""));
        for (const MyItemType kind : totals.keys()) {
            // Another change to this count was made during the wait, so the posted total can't be
            // relied on. Without it in `totals`, `apply` queues the count again.
            if (otherChanges->contains(itemKey(kind)) || otherChanges->contains("items")) totals.erase(kind);
        }
        apply(change, totals);
    };
    Asse->UploadDictionary("items", body, {this, onReply}, true);
}

// A count that the server is known to hold already is not queued again.
void User::apply(const Change& change, const ItemCounts& serverTotals) {
    for (const auto& [kind, delta] : change.deltas) {
        if (delta == 0) continue;
        // Worked out from the count of this moment, not the one at the time of posting. If 150 was
        // posted for 100 + 50 and 10 were spent meanwhile, the result is 140 and the spending is
        // kept.
        const int count = sumWithin(getItem(kind), delta, 0);
        if (const int* posted = serverTotals.find(kind); posted && *posted == count) {
            _SetItemOnlyLocal(kind, count);
            // The local write queues no upload, so the change is noted by hand for other requests
            // that watch for changes while they wait.
            Asse->uploads.noteChange(itemKey(kind), toJson(count));
        } else {
            _SetItem(kind, count);
        }
        // A side effect that fails must not leave the change half applied.
        guarded([&] { DBUtils::SpecialItemTypeRewardProcess(kind, delta); });
        if (change.isNotify) notify(kind, count, delta, change.tag);
        if (change.tag) guarded([&] { SaveHooks::installed().itemChanged(kind, count, delta, *change.tag); });
    }
    // Runs once after the whole set, even if each change in it was 0.
    change.succAction();
}

void User::changeItem(MyItemType tp, int value, const ItemTag& tag, Callback<> succAction, bool isNotify,
                      Callback<> failAction, bool forceUploadServer) {
    changeItems({{tp, value}}, tag, std::move(succAction), isNotify, std::move(failAction), forceUploadServer);
}

void User::changeItemsByRewards(const std::vector<RewardData>& datas, const ItemTag& tag, Callback<> succAction,
                                bool isNotify, Callback<> failAction, bool forceUploadServer) {
    ItemCounts deltas;
    // A copy, as granting a decoration sends events whose listeners may own the list.
    for (const RewardData& reward : std::vector(datas)) {
        if (reward.countIsId()) {
            DBUtils::SpecialItemTypeRewardProcess(reward.itemType, reward.count);
        } else if (reward.type == RewardType::MyItem) {
            // Rewards of one kind are added up first, so two of 50 gems become one change of 100
            // with one notification.
            int& delta = deltas.getOrAdd(reward.itemType);
            delta = sumWithin(delta, reward.count, std::numeric_limits<int>::min());
        }
    }
    changeItems(std::move(deltas), tag, std::move(succAction), isNotify, std::move(failAction), forceUploadServer);
}

void User::setItem(MyItemType tp, int nowValue, const ItemTag& tag, Callback<> succAction, bool isNotify) {
    // Goes through the same checks as any other change. A target below 0 is refused, and raising
    // gems waits for the server.
    changeItem(tp, nowValue - getItem(tp), tag, std::move(succAction), isNotify);
}

void User::ClearItem(MyItemType itemType, const ItemTag& logTag) {
    setItem(itemType, 0, logTag);
}

// Here `value` is the change that was already made; the listeners get the present count beside it.
void User::changeItemNotify(MyItemType tp, int value, const ItemTag& tag) {
    notify(tp, getItem(tp), value, tag);
}

void User::onChangeItemAdd(ItemListener listener) {
    // Listeners whose owners are gone are cleared out on each addition, which keeps the list from
    // growing without end.
    std::erase_if(listeners, [](const ItemListener& other) { return other.ownerGone(); });
    listeners.push_back(std::move(listener));
}

void User::onChangeItemRemove(const ItemListener& listener) {
    std::erase(listeners, listener);
}

// A listener that fails ends the round.
void User::notify(MyItemType tp, int count, int delta, const ItemTag& tag) {
    const std::string reason = tag.value_or("");
    guarded([&] {
        // Walks a copy, because a listener may add or remove listeners while it runs.
        for (const ItemListener& listener : std::vector(listeners)) listener.callUnguarded(tp, count, delta, reason);
    });
}

bool User::isEnergeInfinite(MyItemType tp) const {
    if (tp == MyItemType::Energy) tp = MyItemType::EnergyInfinite;
    if (tp == MyItemType::EnergyExtra) tp = MyItemType::EnergyExtraInfinite;
    // A stamp above 0 counts as running without a look at the present time, so it must be set to 0
    // when the period ends. Until the server's time is known, energy is not infinite.
    return EnergyInfiniteTime.valueOr(tp) > 0 && GTimeServer::IsServerTime();
}

int User::MaxLevel() {
    // The table is scanned once per run. If it has no rows the result stays -1, and `addLevel`
    // then does nothing.
    if (*maxLevel == unknownLevel) {
        for (const auto& [key, row] : DataCfg::cfbt_levelExps()) *maxLevel = std::max(*maxLevel, row.level);
    }
    return *maxLevel;
}

void User::addLevel(Callback<> call) {
    if (Level >= MaxLevel()) return;
    // The price is in the row of the present level: going from 4 to 5 costs the `exp` of row 4.
    const cfbt_levelExp* row = DataCfg::cfbt_levelExps().find(Level);
    if (!row) {
        Log::error("addLevel: there is no row for level {}", Level);
        return;
    }
    // Runs only once the stars are paid. Spending stars does not wait for the server, so this
    // happens before `addLevel` returns. The level rises before the event, so its listeners see
    // the new one.
    const auto onPaid = [this, call] {
        ++Level;
        EEvent::ins().Emit(EEventName::LevelUp);
        SaveHooks::installed().levelReached(Level);
        call();
    };
    changeItem(MyItemType::Star, -row->exp, "LevelUp", {this, onPaid});
}

void User::_SetItem(MyItemType tp, int value) {
    Items.Edit().set(tp, value);
    Asse->SaveForced(itemKey(tp), value);
}

void User::_SetItemOnlyLocal(MyItemType tp, int value) {
    Items.Edit().set(tp, value);
    Asse->Write(itemKey(tp), value);
}

void User::ReadLocalData() {
    for (const MyItemType kind : enumValues<MyItemType>()) {
        // The present count is the fallback, so a kind with nothing stored keeps its starting
        // value, such as 300 gold.
        if (kind != MyItemType::INVALID) Items.Edit().set(kind, Asse->Read(itemKey(kind), getItem(kind)));
    }
}

void User::WriteLocalData() {
    // Clears the old entries first, so that no kind missing from the map leaves a stale count
    // behind.
    DelLocalData();
    for (const auto& [kind, count] : Items) Asse->Write(itemKey(kind), count);
}

void User::DelLocalData() {
    // Older versions kept the whole map under the plain key.
    Asse->Delete("items");
    Asse->DeleteEntries("items");
}

}  // namespace DataCenter
