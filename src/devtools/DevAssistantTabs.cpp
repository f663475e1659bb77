// What the eight tabs of the developer's test panel hold. Every cell calls the game's own managers; the panel adds no
// rules of its own, and the tag of every change it makes is "GM".
#include <chrono>

#include "activities/pass/BasePass.h"
#include "activities/pass/PassManager.h"
#include "board/areas/BattleAreaUtils.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "chance/bingo/BingoActivityManager.h"
#include "chance/collect/CollectExchangeManager.h"
#include "chance/collect/CollectLotteryManager.h"
#include "config/ConfigLoader.h"
#include "config/RewardData.h"
#include "config/cf_const.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/modules/board/Battle.h"
#include "data/modules/chance/Bingo.h"
#include "data/modules/offers/Gift.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "data/player/Email.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "data/player/Vip.h"
#include "data/records/EmailInfo.h"
#include "data/records/OrderData.h"
#include "devtools/DevAssistantGUI.h"
#include "economy/ads/AdManager.h"
#include "economy/ads/RewardAdsCounter.h"
#include "economy/rewards/screens/RewardPop.h"
#include "economy/vip/VipManager.h"
#include "enums/GiftGearType.h"
#include "enums/MyItemType.h"
#include "enums/OrderType.h"
#include "enums/ProductState.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageManager.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "offers/gifts/GiftManager.h"
#include "orders/OrderDirectBuyManager.h"
#include "orders/OrderGenerateManager.h"
#include "orders/OrderManager.h"
#include "orders/cards/Order.h"
#include "platform/Host.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Log.h"
#include "platform/device/Clock.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImmediateGui.h"
#include "platform/storage/Preferences.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rooms/AncientUtils.h"
#include "services/mail/EmailManager.h"
#include "services/notices/NoticeManager.h"
#include "shell/ui/BaseLayer.h"

namespace {

constexpr std::string_view tag = "GM";
// Being 64-bit, it makes the product of days and seconds in localTestMail 64-bit too.
constexpr int64_t secondsADay = 86'400;
constexpr std::string_view testTitle = "测试邮件";
// The kinds of the reward test run up to the time pass.
constexpr MyItemType lastTestedKind = MyItemType::TimeBattlePass;
constexpr int mostSyncRequests = 10;
// The gift gear buttons keep the gear between 0 and this value.
constexpr int highestGiftGear = 4;
constexpr int weekDays = 7;

// One item change of the panel. The store refuses a spend the player can't afford, and then all stays as it was.
void changeItem(MyItemType kind, int delta) {
    DB::User().changeItem(kind, delta, std::string(tag), {}, true, {}, true);
}

// Spends exactly what the player holds, so the balance ends at zero: 340 held gives a change of
// -340. With nothing held, a change of 0 still goes through changeItem.
void clearItem(MyItemType kind) {
    changeItem(kind, -DB::User().getItem(kind));
}

// Builds the mail in memory only; nothing reaches the mailbox until send() is called, which is why
// logMailLabels can use one just for its text. The mail is typed as a reward mail even when the
// reward list is empty.
std::shared_ptr<EmailInfo> localTestMail(std::string title, std::string text, std::vector<RewardData> rewards,
                                         EmailRewardActivityType source) {
    // Read once, so that the receive and expiry times lie exactly the configured number of days
    // apart: 7 days would give 7 * 86400 = 604800 seconds.
    const int64_t now = GTimeUtils::GetLocalTimeStamp();
    auto mail = std::make_shared<EmailInfo>();
    mail->title = std::move(title);
    mail->content = std::move(text);
    mail->emailType = EmailType::Reward;
    mail->receiveTime = now;
    mail->expireTime = now + cf_const::values().localEmailTimeOutDays * secondsADay;
    mail->rewardList = std::move(rewards);
    mail->localEmailSource = source;
    return mail;
}

void send(std::shared_ptr<EmailInfo> mail) {
    EmailSystem::EmailManager::Instance().RewardSendToEmail(std::move(mail));
}

// Takes the mail from EmailInfo's own factory for this source, while localTestMail has its title
// and text written by the caller. The reward list may be empty, as in the two ranking mails.
void sendActivityMail(EmailRewardActivityType source, std::vector<RewardData> rewards) {
    send(EmailInfo::GetActivityRewardEmailInfo(source, GTimeUtils::GetLocalTimeStamp(), std::move(rewards)));
}

RewardData item(MyItemType kind, int count) {
    RewardData reward;
    reward.setMyItem(kind, count);
    return reward;
}

// The plain orders of the board, without the ads and the special guests.
std::vector<Ref<Order>> normalOrders(const GBattle& battle) {
    // A list of its own, so that callers can submit or serve orders in their loop without walking
    // the manager's collection while it changes.
    std::vector<Ref<Order>> found;
    for (const Ref<OrderBase>& card : battle.orderManager()->orders.values()) {
        // An empty entry is skipped before its data is read. The type and the class are both
        // tested, so a card marked as a plain order that is not an Order object is left out too.
        if (card && card->data->type == OrderType::Order) {
            if (const Ref<Order> order = card.as<Order>()) found.push_back(order);
        }
    }
    return found;
}

// Whether the board is on screen: the main and side boards on their own layer, a tower floor in its screen over home.
bool isShown(const GBattle& battle) {
    if (battle.isTower()) return battle.node()->isActiveInHierarchy();
    return BaseLayer::IsLayer(MainLayerTypes::Battle);
}

// Every product that the open orders of the active board still need, on an empty tile each.
void placeOrderProducts() {
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    if (!battle) return;
    for (const Ref<Order>& order : normalOrders(*battle)) {
        // A product listed twice in one order is placed twice, once for each entry.
        for (const int productId : order->data->products) {
            // Tested again before each product, so that placing stops as soon as the board leaves
            // the screen. The return ends both loops, and what was placed by then stays on the
            // board.
            if (!isShown(*battle)) return;
            battle->AddProdut(productId, ProductState::Open);
        }
    }
}

void submitNormalOrders() {
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    if (!battle) return;
    for (const Ref<Order>& order : normalOrders(*battle)) {
        // The list was filled before the first submit, so each reference is tested again when its
        // turn comes.
        if (order) order->submit();
    }
}

void insertClearOrder() {
    if (const Ref<GBattle> battle = GBattle::ActiveBattle())
        battle->orderGenerateManager()->InsertClearOrderOnEditor(false);
}

// Ten levels at once, skipping the level-up dialog. The shown board opens the boxes of the levels reached, as that
// dialog has it do; otherwise they would stay locked until the board is entered again, which the tutorial forbids.
void addTenLevels() {
    // The level is written before the event goes out, so that listeners read the new one: from
    // level 12 they see 22, and one event stands for all ten steps.
    DB::User().Level += 10;
    EEvent::ins().Emit(EEventName::LevelUp);
    // Asks for the battle layer itself and not isShown(), which would also accept a tower floor.
    if (const Ref<GBattle> board = GBattle::ActiveBattle(); board && BaseLayer::IsLayer(MainLayerTypes::Battle))
        board->productManager()->tryUnlockLvProduct();
}

// Measures one flush of the preferences on the calling thread. The steady clock can't jump when
// the device's time is changed, and the double keeps fractions of a millisecond.
void timePreferencesWrite() {
    const auto began = std::chrono::steady_clock::now();
    Host::preferences().flush();
    const auto spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began);
    Log::error("耗时：{}毫秒", spent.count());
}

// Runs the label parser on a mail that is never sent and logs each key and value it finds, so the
// mailbox stays as it was.
void logMailLabels() {
    const auto mail = localTestMail("title", "请点击<url>https://kestrova.example/news</url>查看详情", {},
                                    EmailRewardActivityType::GoldBattlePass);
    for (const MailLabelInfo& label : EmailInfo::ParseMailContentLabel(mail->content))
        Log::error("Labels Key : {}  LabelValue : {}", label.LabelKey, label.LabelValue);
}

// Covers both forms of a link in one mail: the first has a colour tag nested inside the url tag,
// the second has the bare address.
void sendUrlMail() {
    send(localTestMail("测试url邮件",
                       "第一个链接：<url><color=#2f9fe3>https://kestrova.example/help</color></url>\n"
                       "第二个链接：<url>https://kestrova.example/follow</url>",
                       {}, EmailRewardActivityType::GoldBattlePass));
}

void sendEveryRewardKind() {
    std::vector<RewardData> rewards;
    for (const MyItemType kind : enumValues<MyItemType>()) {
        // The upper bound compares the enum's numeric values, so a kind added after lastTestedKind
        // stays out of the mail until that constant is moved. Skipping instead of breaking off
        // keeps the loop right whatever order enumValues gives.
        if (kind == MyItemType::INVALID || kind > lastTestedKind) continue;
        rewards.push_back(item(kind, 1));
    }
    send(localTestMail(std::string(testTitle), "这是给您补发的限时通行证", std::move(rewards),
                       EmailRewardActivityType::TimeBattlePass));
}

// The text is passed on as it stands: the {n} in it is no format argument here, and is left for
// the mail's own handling.
void sendEveryField() {
    send(localTestMail(
        "title",
        "亲爱的{n}，您好！\n感谢您的支持，<url><color=#2f9fe3>https://kestrova.example/news</color></url>\n"
        "祝您游戏愉快！",
        {}, EmailRewardActivityType::TimeBattlePass));
}

// Goes from each gold-black area to the product lines of its battle type, and from each line to
// its ids. A line holding "101|102|103" gives three calls that add 1 each, all booked under the
// area's battle type.
void collectEveryGoldBlack() {
    for (const cfbt_battleArea* area : BattleAreaUtils::GetAllGoldBlackBattleArea()) {
        for (const cfbt_productLine* line : CfgProductUtils::GetBattleTypeProductLine(area->battleType)) {
            for (const int id : GUtils::SplitStringToIntList(line->products, '|'))
                DB::Battle().addGoldBlackScore(area->battleType, id, 1);
        }
    }
}

// One format for all the times logged here, so that lines can be compared by eye.
std::string shown(const DateTime& time) {
    return time.format(GTimeServer::TimeFormatFull);
}

void logClock() {
    const Clock& clock = Host::clock();
    const DateTime utc(2022, 8, 20), local(2022, 8, 20);
    Log::error("UTC时间 : {}  本地时间 : {}", shown(utc), shown(local));
    const int64_t utcStamp = GTimeUtils::GetLocalTimeStamp(utc), localStamp = GTimeUtils::GetLocalTimeStamp(local);
    Log::error("UTC时间戳 : {}  本地时间戳 : {}", utcStamp, localStamp);
    Log::error("时间戳转回 本地 : {}  UTC : {}", shown(GTimeUtils::ConvertToLocalOrUtcDateTime(localStamp)),
               shown(GTimeUtils::ConvertToLocalOrUtcDateTime(utcStamp)));
    // Both device stamps become dates by the same conversion, so the difference of the two dates
    // is the device's offset from UTC. Eight hours ahead gives 28800 seconds, and 28800 / 3600
    // logs 8.
    const DateTime deviceUtc = DateTime::fromStamp(clock.utcSeconds());
    const DateTime deviceLocal = DateTime::fromStamp(clock.localSeconds());
    Log::error("设备UTC now : {}  设备本地 now : {}  相差小时 : {}", shown(deviceUtc), shown(deviceLocal),
               (deviceLocal - deviceUtc).totalSeconds() / 3600);
    Log::error("游戏时间 now : {}  设备本地 now : {}", shown(GTimeServer::Now()), shown(deviceLocal));
    Log::error("时间戳 游戏 : {}  设备本地 : {}  设备UTC : {}", GTimeUtils::GetLocalTimeStamp(GTimeServer::Now()),
               GTimeUtils::GetLocalTimeStamp(deviceLocal), GTimeUtils::GetLocalTimeStamp(deviceUtc));
    // Takes the game's stamp and turns it back into a date, so that the way there and back can be
    // compared with the game time logged above.
    const int64_t gameStamp = GTimeServer::GetLocalTimeStamp();
    Log::error("GTimeServer时间戳 : {}  转回 : {}", gameStamp,
               shown(GTimeUtils::ConvertToLocalOrUtcDateTime(gameStamp)));
}

// Logs all 49 pairs of days from "1,1" to "7,7", including those whose first day comes after the
// last, such as "6,2". Each line shows the dates the pair stands for and whether the current time
// falls within it.
void logWeekRanges() {
    for (int i = 1; i <= weekDays; ++i) {
        for (int j = 1; j <= weekDays; ++j) {
            // The comma here has to match the separator passed to GetWeekDayRangeDateTime below.
            const std::string range = fmt::format("{0},{1}", i, j);
            const auto [start, end] = GTimeUtils::GetWeekDayRangeDateTime(range, ',');
            Log::error("weekRange : {0}  StartTime : {1}  EndTime : {2} 是否命中当前：{3}", range, shown(start),
                       shown(end), GTimeUtils::IsTimeBetweenWeekRange(range) ? "True" : "False");
        }
    }
}

// A changed activity item of a period that has no row is no item at all.
void changePeriodItem(MyItemType kind, int delta) {
    if (kind != MyItemType::INVALID) changeItem(kind, delta);
}

// Starts the bingo day afresh by setting the daily counters only; the period's free count and the
// diamonds spent are kept.
void resetBingoDay() {
    const cf_const& constants = cf_const::values();
    DataCenter::Bingo& bingo = DB::Bingo();
    // The daily free count depends on the switch that the activities tab flips. With a configured
    // count of 3, a reset gives 3 while the switch is on and 0 while it is off.
    bingo.ToDayFreeResidueCount = constants.isOpenBingoEveryDayFreeCount ? constants.bingoEveryDayFreeCount : 0;
    bingo.ToDayDiamondBuyCount = 0;
    bingo.ToDayCollectGoodsBuyCount = 0;
    bingo.ToDayOpenCount = 0;
}

// The saved gifts are removed first and the refresh follows, so that the manager works from the
// emptied slots. The other way round it would refresh while the old gifts still stood.
void expireAutoGifts() {
    for (const GiftGearType kind : GiftManager::autoGiftTypes) DB::Gift().setGiftData(kind, nullptr);
    GiftManager::ins().RefreshAutoGift(false);
}

// The gift is cleared before the event, so that a gift button refreshing on it no longer finds the
// old one.
void expireEventGift() {
    DB::Gift().CurrentShowEventInfo = nullptr;
    EEvent::ins().Emit(EEventName::OnGiftButtonRefresh);
}

void triggerGift(GiftGearType kind, int parameter) {
    GiftManager::ins().ConditionGiftTrigger(kind, parameter, {}, {});
}

// Takes a plain function pointer, so a step can't carry captured state. The steps run one after
// another within a single tap, and a count of zero or less runs none.
void repeat(int times, void (*step)()) {
    for (int i = 0; i < times; ++i) step();
}

// Only whether the loader returned a table is logged; the table itself is not handed on to
// anything here.
void loadLanguageTable() {
    const auto table =
        ConfigLoader::Load<OrderedMap<std::string, Language::ConfigurationData>>("json/language", "LanguageConfig");
    Log::error(table ? "加载成功" : "加载失败");
}

std::string truth(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void DevAssistantGUI::drawSwitchesTab() {
    // While the log is hidden, the glyphs of its lines are drawn, so that the frame of a tap on its button shows it
    // whole, instead of leaving its lines in other scripts to the next and drawing the panel again for their glyphs.
    if (!_logPrefabs || !_logPrefabs->isActiveInHierarchy()) {
        for (const Log::Line& line : Log::since(logLinesAsked)) ImmediateGui::wantGlyphs(line.text);
    }
    // A button takes its action first and its caption second. Actions run on a tap, while captions
    // are built each time the tab is drawn, so a value in a caption is the one at drawing time.
    Button([this] { ShowLog(); }, "开启Log");
    Button([this] { HideLog(); }, "关闭Log");
    Button(timePreferencesWrite, "存储写入耗时");
    Button([] { NoticeManager::Instance().OnNoticeReq(); }, "公告请求");
    Button(placeOrderProducts, "一键生成今日订单物品");
    Button(submitNormalOrders, "完成所有订单");
    Button([] { OrderDirectBuyManager::Instance().ClearDirectBuyInfo(); }, "清除直购");
    Button([] { EmailSystem::EmailManager::Instance().OnEmailListReq(); }, "拉取邮件列表");
    Button(
        [] {
            // The rewards are worked out inside the action, so they are those due at the tap and
            // not at the last drawing.
            sendActivityMail(EmailRewardActivityType::TimeBattlePass,
                             BasePass::TimeBattle().getEndAllLevelRewards(true));
        },
        "限时通行证进邮件");
    Button(
        [] { sendActivityMail(EmailRewardActivityType::GoldBattlePass, PassManager::ins().GetGoldPassOverRewards()); },
        "主线通行证进邮件");
    // Both ranking mails go out with an empty reward list.
    Button([] { sendActivityMail(EmailRewardActivityType::StarCollectRank, {}); }, "糖果排行进邮件");
    Button([] { sendActivityMail(EmailRewardActivityType::OrderRank, {}); }, "订单排行邮件");
    Button(
        [] {
            send(localTestMail(std::string(testTitle), "这是给您补发的限时通行证",
                               {item(MyItemType::TimeBattlePass, 1)}, EmailRewardActivityType::TimeBattlePass));
        },
        "补发限时通行证");
    Button(
        [] {
            send(localTestMail(std::string(testTitle), "这是给您补发的主线通行证",
                               {item(MyItemType::GoldBattlePass, 1)}, EmailRewardActivityType::GoldBattlePass));
        },
        "补发主线通行证");
    Button(
        [] {
            // The list is reset before the event, so that views refreshing on it read the emptied
            // data.
            DB::Email().InitData();
            EEvent::ins().Emit(EEventName::OnEmailStatusChange);
        },
        "清理本地邮件列表");
    Button(insertClearOrder, "插入清场订单");
    Button(logMailLabels, "Label解析");
    Button(sendUrlMail, "测试带URL邮件");
    Button(sendEveryRewardKind, "测试奖励种类");
    Button(sendEveryField, "所有支持字段进入邮件");
    Button([] { RewardPop::tryShowEarned(BasePass::TimeBattle().GetTimeBattlePassAllReward(), std::string(tag)); },
           "获得限时通行证所有奖励");
    Button(collectEveryGoldBlack, "收集所有黑金");
    Button(logClock, "时间测试");
    // The detail stays raised after the tap, as no button on this tab lowers it again.
    Button([] { Host::http().setLogDetail(HttpClient::LogDetail::All); }, "HTTP全量日志");
    Button([] { DBUtils::SyncServerData(true, false, mostSyncRequests, {}); }, "同步服务器数据");
}

void DevAssistantGUI::drawAttributesTab() {
    Button([] { clearItem(MyItemType::Energy); }, "清空体力");
    // The fixed steps are refused whole when the balance is too small: with 60 energy left, -100
    // changes nothing and 60 remain. The clearing button reaches zero from any positive balance
    // because it spends the exact amount.
    Button([] { changeItem(MyItemType::Energy, -100); }, "体力-100");
    Button([] { changeItem(MyItemType::Energy, 100); }, "体力+100");
    Button([] { clearItem(MyItemType::Gems); }, "清空钻石");
    Button([] { changeItem(MyItemType::Gems, 10000); }, "钻石+10000");
    Button([] { changeItem(MyItemType::Gems, -10000); }, "钻石-10000");
    Button([] { clearItem(MyItemType::Gold); }, "金币清零");
    Button([] { changeItem(MyItemType::Gold, 10000); }, "金币+10000");
    Button([] { changeItem(MyItemType::Gold, -10000); }, "金币-10000");
    Button([] { clearItem(MyItemType::EnergyExtra); }, "限时体力清零");
    // This is a saved counter and not an item, so it is written directly, without changeItem and
    // its tag.
    Button([] { DB::StarRankingActivity().SumFinishOrder += 100; }, "订单完成数+ 100");
    Button(addTenLevels, "等级 + 10");
    Button([] { clearItem(MyItemType::GoldBlack); }, "黑金货币清空");
    Button([] { changeItem(MyItemType::GoldBlack, 1000); },
           fmt::format("黑金货币+1000({0})", DB::User().getItem(MyItemType::GoldBlack)));
    Button(
        [] {
            // Adds to the count already collected instead of replacing it: 250 becomes 100250, and
            // a second tap gives 200250.
            auto& ranking = CollectRankingActivityMgr::ins();
            ranking.SetCollectedCount(ranking.CollectedCount() + 100000);
        },
        "糖果收集赛第一");
    // The step is captured by value, because the loop variable is gone by the time of a tap. The
    // plus in the format prints a sign for gains too, as in +20 and -20.
    for (const int step : {-20, 20, -10, 10, -5, 5})
        Button([step] { DB::Vip().Point += step; }, fmt::format("Vip积分{:+}", step));
    Button(
        [] {
            DataCenter::Vip& vip = DB::Vip();
            // Moves the saved days back instead of the clock forward. With today as day 19500 and
            // the last purchase on day 19498, a tap makes it 19497, so 3 days have passed instead
            // of 2. Both dates move together to keep their distance, and the status is updated
            // only after that.
            vip.LastPurchaseDate -= 1;
            vip.LastReducePointDate -= 1;
            VipManager::Instance().UpdateStatus();
        },
        "VIP模拟天数+1");
    Button(logWeekRanges, "测试周循环时间");
    // One button that shifts a test offset of the game's time. The label holds a {0} where the
    // offset's current value goes.
    struct Offset {
        PerRun<int>* value;
        int step;
        std::string_view label;
    };
    const Offset offsets[] = {
        {&GTimeServer::TestDays, 1, "天数+1 ({0})"},      {&GTimeServer::TestDays, -1, "天数-1 ({0})"},
        {&GTimeServer::TestDays, 7, "天数+7 ({0})"},      {&GTimeServer::TestDays, -7, "天数-7 ({0})"},
        {&GTimeServer::TestHours, 1, "小时+1 ({0})"},     {&GTimeServer::TestHours, -1, "小时-1 ({0})"},
        {&GTimeServer::TestMinutes, 10, "分钟+10 ({0})"}, {&GTimeServer::TestMinutes, -10, "分钟-10 ({0})"},
        {&GTimeServer::TestSeconds, 10, "秒+10 ({0})"},   {&GTimeServer::TestSeconds, -10, "秒-10 ({0})"},
    };
    for (const Offset& offset : offsets) {
        // The array lives only while the tab is drawn, so the action takes copies of the pointer
        // and the step. The pointer leads to a static offset, which is still there at the tap.
        PerRun<int>* value = offset.value;
        const int step = offset.step;
        // The first star follows the pointer and the second reaches the number inside the PerRun.
        // With TestDays at 6, the caption shows 6 and a tap on the +7 button makes it 13. The
        // label is picked at run time, so fmt needs it marked as a runtime format.
        Button([value, step] { **value += step; }, fmt::format(fmt::runtime(offset.label), **value));
    }
    DataCenter::Gift& gift = DB::Gift();
    // Both gear buttons stop at the ends of the range: at 4, min(4, 5) stays 4, and at 0, max(0,
    // -1) stays 0.
    Button([] { DB::Gift().GiftGear = std::min(highestGiftGear, DB::Gift().GiftGear + 1); },
           fmt::format("礼包挡位 ({0}) +1", gift.GiftGear.Get()));
    Button([] { DB::Gift().GiftGear = std::max(0, DB::Gift().GiftGear - 1); },
           fmt::format("礼包挡位 ({0}) -1", gift.GiftGear.Get()));
    Button([] { changeItem(MyItemType::WishingCoin, 1000); }, "许愿币+1000");
    Button([] { clearItem(MyItemType::WishingCoin); }, "许愿币清空");
    Button([] { changeItem(MyItemType::WishingTicket, 100); }, "许愿券+100");
    Button([] { clearItem(MyItemType::WishingTicket); }, "许愿券清空");
    Button([] { changeItem(MyItemType::WishingValue, 100); }, "祝福值+100");
    Button([] { clearItem(MyItemType::WishingValue); }, "祝福值清空");
    // The pig's progress is a field of the user and not an item, so these two buttons write it
    // directly.
    Button([] { DB::User().GoldPigAmount += 100; }, "金猪进度+100");
    Button([] { DB::User().GoldPigAmount = 0; }, "金猪进度清空");
    Button([] { changeItem(MyItemType::TowerCoin, 1000); }, "美食塔币+1000");
}

void DevAssistantGUI::drawActivitiesTab() {
    DataCenter::Bingo& bingo = DB::Bingo();
    // A reference to the loaded constants themselves, so the switches below change what every
    // later reader of them gets, resetBingoDay included. Nothing here writes them back to the
    // configuration.
    cf_const& constants = cf_const::values();
    // The period's item is looked up at the tap, so the change goes to the period running then.
    // Without a period it is INVALID, and changePeriodItem does nothing.
    Button([] { changePeriodItem(BingoActivityManager::ins().GetBingoConsumeItem(), 100); }, "Bingo当期材料+ 100");
    Button([] { changePeriodItem(BingoActivityManager::ins().GetBingoConsumeItem(), -100); }, "Bingo当期材料- 100");
    Button([] { ++DB::Bingo().ToDayFreeResidueCount; },
           fmt::format("bingo今日免费 + 1({0})", bingo.ToDayFreeResidueCount.Get()));
    Button([] { ++DB::Bingo().PeriodFreeOpenCount; },
           fmt::format("bingo本期免费 + 1({0})", bingo.PeriodFreeOpenCount.Get()));
    Button([&constants] { constants.isOpenBingoDimaondAscending = !constants.isOpenBingoDimaondAscending; },
           fmt::format("bingo钻石消耗递增({0})", truth(constants.isOpenBingoDimaondAscending)));
    // Flipping this leaves today's remaining count alone; the daily reset at the end of this tab
    // is what applies it here.
    Button([&constants] { constants.isOpenBingoEveryDayFreeCount = !constants.isOpenBingoEveryDayFreeCount; },
           fmt::format("每日免费次数({0})", truth(constants.isOpenBingoEveryDayFreeCount)));
    Button([&constants] { constants.isOpenBingoInfallible = !constants.isOpenBingoInfallible; },
           fmt::format("钻石消耗大奖({0})", truth(constants.isOpenBingoInfallible)));
    // With an empty action the button only displays a value: the reward level that belongs to the
    // diamonds spent so far.
    Button({}, fmt::format("当前奖励等级({0})",
                           BingoActivityManager::ins().GetDiamondConsumeLevel(bingo.ConsumeDiamondNum.Get())));
    Button([] { changePeriodItem(CollectExchangeManager::ins().GetConsumeItem(), 100); }, "当期兑换材料+100");
    Button([] { changePeriodItem(CollectExchangeManager::ins().GetConsumeItem(), -100); }, "当期兑换材料-100");
    Button([] { changePeriodItem(CollectLotteryManager::ins().GetConsumeItem(), 100); }, "当期抽奖材料+100");
    Button([] { changePeriodItem(CollectLotteryManager::ins().GetConsumeItem(), -100); }, "当期抽奖材料-100");
    Button(resetBingoDay, "bingo每日数据重置");
}

void DevAssistantGUI::drawGiftsTab() {
    const std::pair<float, std::string_view> scales[] = {{0.01f, "0.01倍速"}, {0.03f, "0.03倍速"}, {0.05f, "0.05倍速"},
                                                         {0.1f, "0.1倍速"},   {0.3f, "0.3倍速"},   {0.5f, "0.5倍速"},
                                                         {1.f, "1倍速"},      {2.f, "2倍速"}};
    for (const auto& [scale, label] : scales) timeScaleButton(scale, label);
    Button(expireAutoGifts, "立即过期自动礼包");
    Button(expireEventGift, "立即过期触发礼包");
    // Caption, gift kind and the parameter handed to the trigger, which is 0 wherever the entry
    // needs none.
    const std::tuple<std::string_view, GiftGearType, int> gifts[] = {
        {"触发钻石礼包", GiftGearType::ConditionGems, 0},
        {"触发合成礼包", GiftGearType::ConditionMerge, 1006},
        {"触发体力礼包", GiftGearType::ConditionEnergy, 0},
        {"触发免广告礼包", GiftGearType::ConditionAdsFree, 0},
        {"触发房间礼包", GiftGearType::ConditionRoom, 0},
        {"触发背包礼包", GiftGearType::ConditionBagSlots, 0},
        {"触发广告三选一礼包", GiftGearType::ConditionAdsOneOutOfThree, 0},
        {"触发支线礼包", GiftGearType::ConditionBranch, 0},
        {"触发等级自选礼包", GiftGearType::AutoLevelChoose, 0},
    };
    // Kind and parameter are copied into the action, as the table is gone once the tab has been
    // drawn.
    for (const auto& [label, kind, parameter] : gifts)
        Button([kind, parameter] { triggerGift(kind, parameter); }, label);
}

void DevAssistantGUI::drawRoomsTab() {
    Button(AncientUtils::ClearCurrentAncientData, "清当前房间数据");
    // All six room buttons go through repeat, so a jump of ten rooms is ten single steps and runs
    // whatever each step does.
    Button([] { repeat(1, AncientUtils::ForwardNextAncient); }, "下一房间");
    Button([] { repeat(5, AncientUtils::ForwardNextAncient); }, "下五个房间");
    Button([] { repeat(10, AncientUtils::ForwardNextAncient); }, "下十个房间");
    Button([] { repeat(1, AncientUtils::BackLastAncient); }, "上一房间");
    Button([] { repeat(5, AncientUtils::BackLastAncient); }, "上五房间");
    Button([] { repeat(10, AncientUtils::BackLastAncient); }, "上十房间");
    Button({}, "限时通行证中装饰");
    Button(loadLanguageTable, "加载测试");
}

void DevAssistantGUI::drawAdsTab() {
    // Guards both lines below: the && asks the manager's instance only when there is one, and
    // otherwise both show False.
    const bool hasAds = AdManager::HasAd();
    Label(fmt::format("插屏广告是否准备完毕：({0})", truth(hasAds && AdManager::instance()->IsCanShowInterstitial())));
    Label(fmt::format("视频广告是否准备完毕 ： ({0})", truth(hasAds && AdManager::instance()->CanShowRewardVideo())));
}

void DevAssistantGUI::drawVipTab() {
    VipManager& vip = VipManager::Instance();
    const DataCenter::Vip& saved = DB::Vip();
    const cfg_vipLevel& level = vip.CurrentLevel();
    // Today as a day number by the device's local clock, to be set against the saved purchase day.
    // Day 19500 with a last purchase on day 19497 shows 3 days without payment, and the VIP day
    // button of the attributes tab raises that by one per tap.
    const int64_t deviceToday = DateTimeExtend::TotalDays(DateTime::fromStamp(Host::clock().localSeconds()));
    Label(fmt::format("VIP等级 ： {0}", level.level));
    Label(fmt::format("VIP积分 ： {0}", saved.Point.Get()));
    Label(fmt::format("VIP每日掉分 ： {0}", level.pointDailyReduce));
    Label(fmt::format("VIP未付费天数 ： {0}", deviceToday - saved.LastPurchaseDate.Get()));
    Label(fmt::format("VIP衰减天数 ： {0}", level.downGradeDayCount));
    Label(fmt::format("VIP广告衰减天数 ： {0}", level.adDownGradeDayCount));
    Label("VIP 礼包低价值区间 ： " + vip.LowPriceString());
    Label("VIP 礼包高价值区间 ： " + vip.HighPriceString());
    Label("广告剩余 : " + vip.GetResidueAdsCountString());
    Label("广告总次数： " + vip.GetTotalAdsCountString());
    Label(fmt::format("广告总次数限制 ： {0}", vip.ToDayTotalAdCount()));
    // The number left comes from the advert counter, while the limit in the line above comes from
    // the VIP manager.
    Label(fmt::format("广告剩余总次数 ： {0}", RewardAdsCounter::Instance().GetToDayResidueTotalAdCount()));
}

void DevAssistantGUI::drawTimeTab() {
    // A tap flips the saved flag, while the caption shows what GTimeServer answers and not the
    // flag itself.
    Button([] { DB::Track().CanUseLocalTime = !DB::Track().CanUseLocalTime; },
           fmt::format("能用本地时间:{0}", truth(GTimeServer::CanUseLocalTime())));
    Button({}, fmt::format("服务器时间:{0}", truth(GTimeServer::IsServerTime())));
    Button([] { GTimeServer::GetServerTime(1); }, "获取服务器时间");
    index = 2;
    // The cast drops the fraction, so 125.9 seconds since start show as 125.
    Label(fmt::format("{0}. RunTime:{1}", shown(GTimeServer::Now()),
                      static_cast<int64_t>(Host::clock().realtimeSinceStartup())));
}
