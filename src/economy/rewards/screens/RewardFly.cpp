/*
 * Books a reward, waits a moment, has it paid and then moves its icon to the top bar or the desk.
 * `make` prepares the fly and `takeOff` pays the ticket; on success `flyItem` or `flyProduct`
 * runs, and if the reward stays owed the fly goes straight to `finish`. Both paths end in
 * `finish`, which closes the fly and runs `endCall`. Item flies go back to a shared pool and
 * product flies are destroyed, so state left on an item fly has to be reset in `make`.
 */
#include "economy/rewards/screens/RewardFly.h"

#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "board/grid/MapGenerateManager.h"
#include "board/live/GBattle.h"
#include "board/screens/hud/DeskContent.h"
#include "board/screens/hud/WordFly.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "economy/rewards/OwedRewards.h"
#include "economy/rewards/RewardGrant.h"
#include "economy/rewards/screens/RewardPop.h"
#include "economy/store/screens/Store.h"
#include "framework/containers/MonoPool.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "services/analytics/LogEvent.h"
#include "shell/audio/AudioManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GLayer.h"
#include "shell/ui/GUIManager.h"

COMPONENT(RewardFly);

namespace {

// Time for the maker to change a fly.
constexpr float takeOffDelay = 0.01f;
constexpr float unitInterval = 0.1f;
// More units than this fly as one icon that carries them all, with their number beside it: a unit each would keep
// the screen busy for minutes.
constexpr int mostUnitFlights = 10;
// Equal to the default of `Flight::ticket`, so a flight that was given no ticket counts as one for
// show.
constexpr OwedRewards::Ticket noTicket = 0;

PerRun<MonoPool<RewardFly>> _flyItemsPools;

Ref<RewardFly> newFly() {
    const TemplatePtr fly = Resources::screen("Prefabs/RewardFly");
    return checked::require(fly, "the reward fly").instantiate(GUIManager::popContainer())->get<RewardFly>();
}

// A ticket from here has to end in `pay`, as in `takeOff`, or in `cancel`, as in `SetOnlyShow`.
OwedRewards::Ticket promiseUnless(bool isOnlyShow, const RewardData& reward, const std::string& tag) {
    return isOnlyShow ? noTicket : OwedRewards::ins().promise({reward}, tag);
}

void reportProduct(int productId, const std::string& tag) {
    LogEvent& events = LogEvent::ins();
    if (const cfbt_product* cfg = DataCfg::GetProduct(productId, true)) {
        if (const cfbt_productProp* prop = DataCfg::cfbt_productProps().find(cfg->propId)) {
            events.Item_Get(enumName(prop->type), cfg->level, tag, 1);
        }
        if (cfg->destroyBlockType > 0) events.Product_Tool_Get(productId, cfg->destroyBlockType, tag);
    }
    // Sent even for an id that has no row, unlike the two events above.
    events.OutPut_Get(tag, productId);
}

// The board that is on screen, if any.
Ref<GBattle> shownBoard() {
    return BaseLayer::IsLayer(MainLayerTypes::Battle) ? GBattle::ActiveBattle() : nullptr;
}

// The desk is lifted above the dialogs only when none is open, or when the store or the reward
// dialog is among them.
bool mayRaiseDesk() {
    return GUIManager::popIsEmpty() || GUIManager::findPop<Store>() || GUIManager::findPop<RewardPop>();
}

}  // namespace

Ref<RewardFly> RewardFly::ItemFly(MyItemType tp, int count, const std::string& logTag, Vec2 startPos,
                                  Callback<> endCall, float time, bool isOnlyShow) {
    const RewardData reward = RewardData().setMyItem(tp, count);
    return make({reward, logTag, promiseUnless(isOnlyShow, reward, logTag), startPos, std::move(endCall), time});
}

Ref<RewardFly> RewardFly::ProductFly(int productId, const std::string& logTag, Vec2 startPos, Callback<> endCall,
                                     float time, bool isOnlyShow) {
    const RewardData reward = RewardData().setProduct(productId, 1);
    return make({reward, logTag, promiseUnless(isOnlyShow, reward, logTag), startPos, std::move(endCall), time});
}

void RewardFly::ProductFlyCount(int productId, int count, const std::string& logTag, Vec2 startPos, Callback<> endCall,
                                Callback<Ref<RewardFly>> todoCall, float time, bool isOnlyShow) {
    // Ten units make ten flies, the last one 0.9 seconds after the first; eleven make a single fly
    // with one ticket for all eleven. A count of zero or less makes none.
    if (count > mostUnitFlights) {
        const RewardData all = RewardData().setProduct(productId, count);
        todoCall(make({all, logTag, promiseUnless(isOnlyShow, all, logTag), startPos, endCall, time}));
        return;
    }
    const RewardData unit = RewardData().setProduct(productId, 1);
    for (int i = 0; i < count; ++i) {
        // The ticket is taken here and not in the delayed call, so all units are booked at once.
        // If the game ends while the row of icons is still starting, the rest are already written
        // down as owed.
        const Flight flight{unit, logTag, promiseUnless(isOnlyShow, unit, logTag), startPos, endCall, time};
        GTimer::ins().addDelay([flight, todoCall] { todoCall(make(flight)); }, static_cast<float>(i) * unitInterval,
                               "ProductFlyCount");
    }
}

void RewardFly::AllRewardFly(std::vector<Vec2> poses, const std::string& tag,
                             const std::vector<RewardData>& rewardDatas, bool isOnlyShow) {
    // Guarantees that `poses[0]` exists, which the fallback below relies on.
    if (poses.empty()) poses.emplace_back(0);
    if (poses.size() != rewardDatas.size()) Log::debug("poses len:{0} allCount:{1}", poses.size(), rewardDatas.size());

    for (size_t i = 0; i < rewardDatas.size(); ++i) {
        const RewardData& reward = rewardDatas[i];
        // With two places and four rewards, the third and fourth both start from the first place.
        const Vec2 start = poses[i < poses.size() ? i : 0];
        if (reward.type == RewardType::Product) {
            ProductFlyCount(reward.id, reward.count, tag, start, {}, {}, usualTime, isOnlyShow);
        } else {
            // An item flies as one icon whatever its count. The word can still be switched off
            // after `make`, as it is only shown at take-off.
            const Ref<RewardFly> fly =
                make({reward, tag, promiseUnless(isOnlyShow, reward, tag), start, {}, usualTime});
            fly->setNoFlyWord();
            GUIManager::AddCanvasRaycaster(fly->node(), GLayer::TopTop);
        }
    }
}

void RewardFly::AllRewardFly(const std::vector<Ref<Node>>& cells, const std::string& tag,
                             const std::vector<RewardData>& rewardDatas, bool isOnlyShow) {
    std::vector<Vec2> poses;
    for (const Ref<Node>& cell : cells) {
        // Missing cells are skipped and the places after them move up: from a cell, a gap and
        // another cell, the second reward starts at the last cell. Positions are read now, so the
        // cells need not outlive the call.
        if (cell) poses.push_back(cell->worldPosition());
    }
    AllRewardFly(std::move(poses), tag, rewardDatas, isOnlyShow);
}

void RewardFly::AllRewardFly(Vec2 pos, const std::string& tag, const std::vector<RewardData>& rewardDatas,
                             bool isOnlyShow) {
    // One copy of the place for each reward keeps the two sizes equal, so no mismatch is logged.
    AllRewardFly(std::vector<Vec2>(rewardDatas.size(), pos), tag, rewardDatas, isOnlyShow);
}

BattleType RewardFly::SaveProductData(int productId, int count, bool isOnlyShow) {
    return RewardGrant::toDesk(productId, count, isOnlyShow);
}

Ref<RewardFly> RewardFly::make(const Flight& flight) {
    const bool isProduct = flight.reward.type == RewardType::Product;
    if (isProduct) reportProduct(flight.reward.id, flight.logTag);
    // Products skip the pool, because `close` destroys their flies.
    Ref<RewardFly> fly = isProduct ? nullptr : _flyItemsPools->Get();
    if (!fly) fly = newFly();

    fly->flight = flight;
    // A pooled fly still has the ease, word setting and scale of its last flight. `raisedDesk`
    // needs no reset, as only product flies set it and those are not used again.
    fly->es = usualEase;
    fly->isHideFlyWrod = false;
    Node& node = fly->self();
    node.setParent(GUIManager::popContainer());
    node.clearSortingOrder();
    node.setScale(1);
    node.setWorldPosition(flight.startPos);
    node.setActive(true);
    // It has no picture until it takes off.
    node.setAlpha(0);
    // The delay is what lets the maker call `setScale`, `setEase` or `SetOnlyShow` on the returned
    // fly before anything is paid or shown.
    GTimer::ins().addDelay({fly, &RewardFly::takeOff}, takeOffDelay, "RewardFlyWait");
    return fly;
}

void RewardFly::SetOnlyShow(bool isOnlyShow) {
    // The old booking is taken back before a new one is made, so the reward is never booked twice
    // by this fly. Call it before take-off, since `takeOff` is what pays the ticket.
    if (flight.ticket != noTicket) OwedRewards::ins().cancel(flight.ticket);
    flight.ticket = promiseUnless(isOnlyShow, flight.reward, flight.logTag);
}

void RewardFly::setScale(Vec2 size) {
    self().setScale(size);
}

void RewardFly::takeOff() {
    const auto fly = flight.reward.type == RewardType::Product ? &RewardFly::flyProduct : &RewardFly::flyItem;
    if (flight.ticket == noTicket) return (this->*fly)();
    // The ticket is cleared as it is handed over, so a later `SetOnlyShow` cannot cancel a booking
    // that is being paid. When the reward stays owed, `finish` runs with the icon still invisible,
    // and `endCall` is run all the same.
    OwedRewards::ins().pay(std::exchange(flight.ticket, noTicket), false, {this, fly}, {this, &RewardFly::finish});
}

void RewardFly::flyItem() {
    const RewardData reward = flight.reward;
    self().setAlpha(1);
    ResourceLoader::GetMyItemIcon(icon, reward.itemType, reward.count);
    if (!isHideFlyWrod) WordFly::showGetItem(reward.itemType, reward.count, self().worldPosition());
    // The top bar moves the node and is given `finish` to call at the end, so nothing may close
    // the fly here.
    TopBar::flyTo(reward.itemType, reward.count, flight.logTag, node(), {this, &RewardFly::finish}, flight.time, es);
}

void RewardFly::flyProduct() {
    self().setAlpha(1);
    TextureLoader::ins().SetProductIconById(flight.reward.id, icon);
    if (flight.reward.count > 1) {
        WordFly::ShowCollectCount("x" + GUtils::SetNumberValueUnit(flight.reward.count), self().worldPosition());
    }

    const Ref<GBattle> board = shownBoard();
    // The product was granted at take-off, so this only asks which board it belongs to. The desk
    // is raised just when that board is the one on screen.
    if (board && board->battleType() == SaveProductData(flight.reward.id, 1, true) && mayRaiseDesk()) {
        raisedDesk = board->deskContent();
        raisedDesk->addToOrderContent();
        raisedDesk->setTopLayer();
        // Under the desk it follows the strip as that slides, and shows above the dialogs.
        self().setParent(raisedDesk->point());
    }
    // Under the desk's point the goal is its local origin, wherever the strip slides. Without a
    // raised desk the icon flies to a fixed world position on the top bar.
    const Tween move = raisedDesk ? tween::moveLocal(node(), {0, 0}, flight.time)
                                  : tween::moveWorld(node(), TopBar::deskRootPos(), flight.time);
    move.ease(es).onComplete({this, &RewardFly::landProduct});
    // Undoes a `setScale` by the maker: an icon started at 2 is back at 1 when it lands.
    tween::scale(node(), 1, flight.time);
    AudioManager::PlaySound(SoundType::SFX_Resource_Collected);
}

void RewardFly::landProduct() {
    // The board is looked up again, because another may be on screen by now. Its desk cache is
    // checked on landing, not at take-off, so that this follows the icon's arrival.
    if (const Ref<GBattle> board = shownBoard()) board->mapGenerateManager()->checkDeskCache();
    // Uses the desk remembered at take-off, so the one that was raised is the one lowered.
    if (raisedDesk) raisedDesk->removeTopLayer();
    finish();
}

void RewardFly::finish() {
    // Taken out before `close`, which puts an item fly back into the pool. `endCall` may start a
    // new flight on this very object, so nothing here may be read after it has run.
    const Callback<> endCall = std::exchange(flight.endCall, {});
    close();
    endCall();
}

// Does not run `endCall`; that is left to `finish`.
void RewardFly::close() {
    if (flight.reward.type == RewardType::Product) return self().destroy();
    // Tweens are stopped before the fly is pooled, or an old one could go on moving it during its
    // next flight.
    tween::killAll(node());
    setActive(false);
    _flyItemsPools->Put(this);
}
