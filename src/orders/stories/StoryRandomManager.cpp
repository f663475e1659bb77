/*
 * Has a customer on the board say a random line now and then, driven by a tick every five seconds.
 * A tick either closes the line on show or, after a long enough wait, picks a card and then one of
 * the lines for its role. `cfg` holds that line and also tells whether one is on show. No new line
 * starts while StoryManager runs a chapter, or on a day that is not of the Random type.
 */
#include "orders/stories/StoryRandomManager.h"

#include "board/live/GBattle.h"
#include "config/cf_const.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/StoryRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "framework/time/GTimer.h"
#include "framework/widgets/CustomGrid.h"
#include "orders/OrderNews.h"
#include "orders/cards/OrderBase.h"
#include "orders/stories/StoryManager.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/ShownScreens.h"

namespace {

// A bubble stays for one tick.
constexpr int tickTime = 5;

}  // namespace

StoryRandomManager::StoryRandomManager(Ref<GBattle> holder) : BattleManagerBase(std::move(holder)) {
    battle->gTimer().addTick({this, &StoryRandomManager::tick}, tickTime, "StoryRandomManager");
}

void StoryRandomManager::tick() {
    const cf_const& rules = cf_const::values();
    if (!ShownScreens::layerIs(MainLayerTypes::Battle) || DB::User().Level < rules.storyRandomStartLevel) return;
    if (battle->storyManager()->isTrigger() ||
        DB::Order().GetDayOrderType(battle->battleType()) != DayOrderType::Random)
        return;
    if (cfg) return closeDialog();

    timer += tickTime;
    // The wait must be exceeded: with a storyRandomCd of 10, the ticks at 5 and 10 fall short and
    // the one at 15 passes. A popup only delays the try, since the timer is not reset here.
    if (timer <= rules.storyRandomCd || !ShownScreens::noPopShown()) return;
    // Reset before the try, so one that finds no speaker or no line waits the full time again.
    timer = 0;
    showDialog();
}

void StoryRandomManager::showDialog() {
    const Ref<OrderBase> speaker = getFirstOrder();
    cfg = speaker ? getCfg(speaker->data->roleId) : nullptr;
    if (!cfg) return;
    LogEvent::ins().Story_Dialogue(cfg->id, "Random");
    OrderNews::raise({.kind = OrderNews::Kind::LineSaid, .card = speaker, .line = cfg, .teller = this});
    speaker->react("talk");
}

void StoryRandomManager::closeDialog() {
    cfg = nullptr;
    OrderNews::raise({.kind = OrderNews::Kind::LineEnded, .teller = this});
}

void StoryRandomManager::checkCloseByOrder(const OrderBase& order) {
    if (cfg && cfg->roleId == order.data->roleId) closeDialog();
}

Ref<OrderBase> StoryRandomManager::getFirstOrder() const {
    const bool showsBuildTip = battle->showsBuildTip();
    std::vector<Ref<OrderBase>> inView;
    for (const auto& cell : battle->orderGrid()->gridItems) {
        const Ref<OrderBase> card = cell ? cell->node()->get<OrderBase>() : nullptr;
        if (!card || card->data->type == OrderType::OrderOthers) continue;
        // With the build tip up, the first card in grid order speaks, in view or not. Otherwise
        // chance decides among those in view.
        if (showsBuildTip) return card;
        if (card->isInScene()) inView.push_back(card);
    }
    return inView.empty() ? nullptr : Random::shared().pick(inView);
}

const cf_storyRandomDialog* StoryRandomManager::getCfg(int roleId) const {
    // `auto` makes a copy, so erasing from it leaves the source list whole.
    auto lines = BtConfigManager::GetCf_storyRandomDialog(battle->battleType());
    std::erase_if(lines, [roleId](const auto* line) { return line->roleId != roleId; });
    return lines.empty() ? nullptr : Random::shared().pick(lines);
}
