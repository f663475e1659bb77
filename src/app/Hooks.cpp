/*
 * Connects code that only knows sets of function slots to the board, the player's data, the
 * managers and the popups that do the work. Each installer takes a reference to one or more shared
 * hook sets and assigns functions into them, and installHooks runs all the installers and then the
 * screens' listeners. The functions assigned capture nothing: they look up the active battle, the
 * saved data or a manager when they are called, so installing them reads no game state and their
 * answers follow the game as it changes. The slots hold these functions only once installHooks has
 * run, so it belongs before whatever relies on them. Where there may be nothing to tell, several
 * answer with an empty optional.
 */
#include "app/Hooks.h"

#include "activities/pass/BasePass.h"
#include "activities/screens/ActivityNewsShow.h"
#include "assets/bundles/AssetBundleManager.h"
#include "assets/catalogue/AbLoadBattleArt.h"
#include "assets/download/HttpDownloadManager.h"
#include "assets/textures/TextureLoadManager.h"
#include "assets/textures/TextureLoader.h"
#include "board/bag/MyItemManager.h"
#include "board/live/GBattle.h"
#include "board/live/LayerBattle.h"
#include "board/predownload/BattleAllResClear.h"
#include "board/screens/hud/BoardNewsShow.h"
#include "chance/screens/ChanceNewsShow.h"
#include "config/ConfigLoader.h"
#include "config/DataCfg.h"
#include "config/Lang.h"
#include "config/labels/UserLabelManager.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RowHooks.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/SaveHooks.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/Ancient.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "data/records/Authentication.h"
#include "data/records/EmailInfo.h"
#include "economy/ads/AdManager.h"
#include "economy/ads/Ads.h"
#include "economy/energy/EnergeMgr.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardPop.h"
#include "economy/screens/EconomyNewsShow.h"
#include "economy/store/screens/Store.h"
#include "economy/vip/VipManager.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageManager.h"
#include "framework/settings/Settings.h"
#include "framework/time/GTimeServer.h"
#include "framework/widgets/WidgetHooks.h"
#include "home/LayerHome.h"
#include "home/TopBarEntrances.h"
#include "home/startup/ResetConfigLayer.h"
#include "offers/screens/OfferNewsShow.h"
#include "offers/weeklycard/WeeklyCardManager.h"
#include "orders/events/screens/OrderEventNewsShow.h"
#include "orders/screens/OrderNewsShow.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/collect/screens/CollectRankingActivityDialog.h"
#include "rankings/screens/RankingScreens.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/tower/TowerManager.h"
#include "rooms/AncientUtils.h"
#include "rooms/DecorateManager.h"
#include "rooms/screens/RoomNewsShow.h"
#include "services/ServiceHooks.h"
#include "services/analytics/AnalyticsHooks.h"
#include "services/analytics/LogEvent.h"
#include "services/http/HttpMgr.h"
#include "services/http/ServerDataHelper.h"
#include "services/labels/UserLabelGetters.h"
#include "services/login/OwnServerLogin.h"
#include "services/mail/EmailManager.h"
#include "shell/GameManager.h"
#include "shell/account/screens/LoginPanel.h"
#include "shell/audio/AudioManager.h"
#include "shell/dialogs/PopOk.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/dialogs/WaitingPop.h"
#include "shell/login/LoginFinishListen.h"
#include "shell/notices/screens/NoticePanel.h"
#include "shell/social/screens/FaceBookFollowUsPanel.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/BaseLayer.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/UiHooks.h"

namespace {

constexpr float timeRequestTimeout = 5;
// The guide that leads on to the collect ranking.
constexpr int collectRankingGuideId = 1002;

// Asks the settings' time server for the time and hands the text of the answer to `reply`,
// unparsed. The callback owns `reply`, having moved it in, so it does not depend on this call
// still being on the stack when the answer comes.
void askTime(std::function<void(std::optional<std::string>)> reply) {
    const Settings& settings = Settings::current();
    const auto request = HttpMgr::_GetRequest(
        HttpMethod::Get, fmt::format("{}/common/time?format={}", settings.timeServer, GTimeServer::TimeFormatFull),
        {{"CommonServiceToken", settings.serviceToken}}, {},
        [reply = std::move(reply)](HttpRequest&, const HttpResponse* response) {
            auto envelope = ServerDataHelper::Parse<std::string>(response);
            // A failed envelope gives an empty answer, and so does one that succeeded without
            // data, since the data is itself optional: whoever asked has one case to handle, not
            // two.
            reply(envelope.succeeded() ? std::move(envelope.data) : std::nullopt);
        });
    // Set between making the request and sending it, so that the limits are in place from the
    // start. The same limit holds for connecting and for the request as a whole, so a slow
    // connection uses up the time left for the answer.
    request->connectTimeout = request->timeout = timeRequestTimeout;
    request->send();
}

void installClockHooks() {
    GTimeServer::Hooks& clock = GTimeServer::hooks();
    // The test for readiness has to come first: it keeps the saved data from being touched before
    // it is there. Until then the answer is no, the same as when the player's record says no.
    clock.savedCanUseLocalTime = [] { return DB::isReady() && DB::Track().CanUseLocalTime.Get(); };
    clock.showNoNet = [] { StoryTip::show(0, GWord::NoNet()); };
    clock.askTime = askTime;
}

void installLanguageHooks() {
    Language::LanguageManager::Hooks& language = Language::LanguageManager::hooks();
    // `groupFirst` alone decides which loader is used; bundle and asset are passed on unchanged to
    // either.
    language.readText = [](std::string_view bundle, std::string_view asset, bool groupFirst) {
        return groupFirst ? ConfigLoader::loadVariantText(bundle, asset) : ConfigLoader::loadText(bundle, asset);
    };
    language.unloadBundle = [](const std::string& bundle) {
        Velmo::AssetBundles::AssetBundleManager::Instance().UnloadAssetBundle(bundle);
    };
    language.switched = Lang::setL;
}

void installSaveHooks() {
    SaveHooks& save = SaveHooks::installed();
    save.openWaiting = [](float seconds) { GameManager::OpenWaiting(seconds); };
    save.closeWaiting = GameManager::CloseWaiting;
    save.showNoNet = [] { StoryTip::show(0, GWord::NoNet()); };
    save.itemChanged = [](MyItemType kind, int count, int delta, const std::string& tag) {
        LogEvent::ins().ItemChanged(kind, count, delta, tag);
    };
    // Tells of the level twice: once as an event together with the day of the main board's orders,
    // and once as a lasting property of the user.
    save.levelReached = [](int level) {
        LogEvent::ins().Level_Up(DB::Order().GetDay(BattleType::battle), level);
        LogEvent::ins().UserSet("MaxLevel", level);
    };
    save.roomEntered = [](int roomId) { LogEvent::ins().UserSet("RoomNum", roomId); };
    // The two rooms are not interchangeable: the first report takes the current room, the second
    // the finished one. Swapping the arguments would still compile, as both are plain ints.
    save.roomFinished = [](int currentRoom, int finishedRoom) {
        LogEvent::ins().Room_Finish(currentRoom);
        LogEvent::ins().AF_FurnishRoom(finishedRoom);
    };
    save.roomAdded = [] { DecorateManager::Instance().CheckAddCacheSpecialDecorate(); };
    // What `value` means depends on the kind: an amount of time for the energy kinds, the
    // decoration to unlock for DecorateReward. Passes and weekly cards are told by their kind
    // alone and `value` is dropped. A kind without a case here is passed over silently, so a new
    // special item needs its own case.
    save.grantSpecial = [](MyItemType kind, int value) {
        switch (kind) {
            case MyItemType::EnergyInfinite:
            // Both energy kinds share the call, and the kind goes along so that the manager can
            // still tell them apart.
            case MyItemType::EnergyExtraInfinite: EnergeMgr::ins().addEnergyInfiniteMinute(kind, value); break;
            case MyItemType::DecorateReward: DecorateManager::Instance().UnlockSpecialDecorate(value); break;
            case MyItemType::GoldBattlePass:
            case MyItemType::TimeBattlePass:
            case MyItemType::WishingPass: EmailSystem::EmailManager::Instance().PassSupplyAgain(kind); break;
            case MyItemType::WeeklyCard:
            case MyItemType::SuperWeeklyCard: WeeklyCardManager::Instance().ActiveWeeklyCard(kind); break;
            default: break;
        }
    };
    save.towerWeek = [] { return TowerManager::ins().cfg(); };
    save.mailActivityReward = [](EmailRewardActivityType activity, int64_t receiveTime,
                                 std::vector<RewardData> rewards) {
        EmailSystem::EmailManager::Instance().RewardSendToEmail(
            EmailInfo::GetActivityRewardEmailInfo(activity, receiveTime, std::move(rewards)));
    };
    save.stuckRoomFinished = AncientUtils::completeStuckRoom;
    save.storeSignedIn = [](const std::string& platform) { LogEvent::ins().UserSet("LoginUser", platform); };
    // The text "Null" is what gets reported, as an ordinary string; it replaces the platform name
    // that storeSignedIn set under the same key.
    save.storeSignedOut = [] { LogEvent::ins().UserSet("LoginUser", "Null"); };
    save.signInRead = [] { LogEvent::ins().LogIn_Finish(); };
    save.signedOut = [] { LogEvent::ins().LogIn_Out(); };
    save.logIn = [](Authentication::PlatformType platform) {
        // The callback is an object paired with its method, so the login manager must still exist
        // when the login ends.
        Authentication::OwnServerLogin::Instance().Login(platform,
                                                         {&DataCenterLoginMgr::I(), &DataCenterLoginMgr::LoginFinish});
    };
    save.saveReplaced = [] {
        // Resets only a battle that exists; with none there is nothing on screen that still holds
        // the replaced save's state.
        if (LayerBattle::battle()) LayerBattle::resetBattle(true);
    };
    save.showMessage = [](const std::string& text) { GUIManager::addPop<PopOk>()->show(text); };
    save.showTip = [](const std::string& text) { StoryTip::show(0, text); };
    // Gets the listener if the login node already has one, so that running this again for the same
    // node does not add a second that would answer the same login twice.
    Authentication::OwnServerLogin::followers() = [](Node& login) { login.getOrAdd<LoginFinishListen>(); };
}

void installAssetHooks() {
    // The request is handed back without being sent: as in askTime, `_GetRequest` only makes it,
    // and sending is left to the caller.
    HttpDownloadManager::makeRequest() = [](const std::string& url, HttpMgr::Reply reply) {
        return HttpMgr::_GetRequest(HttpMethod::Get, url, {}, {}, std::move(reply));
    };
    TextureLoadManager::brokenPicture() = [](const std::string& name) { BattleAllResClear::ins().check(name); };
    TextureLoader::Hooks& pictures = TextureLoader::hooks();
    pictures.iconLine = [](int line) {
        const cfbt_productLine* row = DataCfg::cfbt_productLines().find(line);
        return row && row->lineOriginal > 0 ? row->lineOriginal : line;
    };
    pictures.itemArt = [](int id) -> std::optional<TextureLoader::ItemArt> {
        const cfbt_product* product = DataCfg::GetProduct(id, true, true);
        if (!product) return std::nullopt;
        // The id comes from the row found, not from the id asked for, so the art matches whatever
        // row the lookup settled on.
        return TextureLoader::ItemArt{product->productLineID, product->id};
    };
    pictures.cardArt = [](int id) -> std::optional<TextureLoader::CardArt> {
        const cfbt_productGoldBlack* card = DataCfg::cfbt_productGoldBlacks().find(id);
        if (!card) return std::nullopt;
        // The inner pair names the line and product whose picture the card uses; the card's own
        // row adds only the quality.
        return TextureLoader::CardArt{{card->whriteLine, card->whriteProductId}, card->quality};
    };
    shownSideBoard() = [] {
        const Ref<GBattle> battle = GBattle::ActiveBattle();
        // 0 means that no battle is active, so callers cannot tell that apart from a battle type
        // whose enum value is 0.
        return battle ? static_cast<int>(battle->battleType()) : 0;
    };
}

void installTableHooks() {
    // Asked afresh at each call, so table lookups change with the board being played. Without a
    // battle the default BoardRows applies.
    DataCfg::activeBoardRows() = [] {
        const Ref<GBattle> board = GBattle::ActiveBattle();
        if (!board) return DataCfg::BoardRows();
        // Designated initialisers must keep the order in which BoardRows declares its fields;
        // moving one there means moving it here.
        return DataCfg::BoardRows{.products = board->config().IsConfigProductOverride,
                                  .creators = board->config().IsConfigCreatorOverride,
                                  .isGoldBlack = board->isGoldBlack(),
                                  .isTower = board->isTower()};
    };

    RowHooks& rows = RowHooks::installed();
    rows.playerLevel = [] { return static_cast<int>(DB::User().Level); };
    rows.finishedRoomCount = [] { return DB::Ancient().getFinishRoomCount(); };
    rows.roomFinished = [](int roomId) { return DB::Ancient().checkFinishRoom(roomId); };
    rows.goldBlackScore = [] { return DB::Battle().getAllGoldBlackScore(); };
    rows.gold = [] { return DB::User().getItem(MyItemType::Gold); };
    // The cost comes in as a positive number and is negated here: a cost of 30 changes the gold by
    // -30. `done` is handed on to changeItem, not called here.
    rows.spendGold = [](int cost, Callback<> done) {
        DB::User().changeItem(MyItemType::Gold, -cost, "TaskFinish", std::move(done));
    };
    rows.boardPlayed = []() -> std::optional<RowHooks::Board> {
        const Ref<GBattle> board = GBattle::ActiveBattle();
        if (!board) return std::nullopt;
        return RowHooks::Board{board->battleType(), board->battlePropertyType()};
    };
    // Having a data entry for the board is what counts as having joined it.
    rows.sideBoardJoined = [](BattleType board) { return DB::BattleArea().getData(board) != nullptr; };
    rows.openLines = [](BattleType board) { return DB::Products().getCreateLines(board); };
    rows.rewardItems = RewardUtils::getRewardItemsByStr;
    rows.rewardProducts = RewardUtils::getRewardProductsByStr;

    Velmo::UserLabel::UserLabelManager::Hooks& labels = Velmo::UserLabel::UserLabelManager::hooks();
    labels.getters = Velmo::UserLabel::UserLabelGetters::all;
    labels.classified = Velmo::UserLabel::UserLabelLogger::LogLabels;
}

void installAnalyticsHooks() {
    AnalyticsHooks& reports = AnalyticsHooks::installed();
    reports.boardPlayed = []() -> std::optional<AnalyticsHooks::Board> {
        const Ref<GBattle> board = GBattle::ActiveBattle();
        if (!board) return std::nullopt;
        return AnalyticsHooks::Board{board->battleType(), board->isGoldBlack(), board->useEnergyType()};
    };
    // The store is asked about first, so while it is open the answer is "Store" even if the home
    // layer is the current one. With neither, for instance on the board with no store open, the
    // answer is empty.
    reports.panelShown = []() -> std::optional<std::string> {
        if (Store::ins()) return "Store";
        if (BaseLayer::IsLayer(MainLayerTypes::Home)) return "Home";
        return std::nullopt;
    };
    reports.onBoardLayer = [] { return BaseLayer::IsLayer(MainLayerTypes::Battle); };
    reports.vipLevel = [] { return VipManager::Instance().CurrentLevel().level; };
    reports.bagSlotsOpen = MyItemManager::getBagSlotNow;
    reports.bagSlotsMost = MyItemManager::getBagSlotMax;
    reports.towerLevel = [] { return TowerManager::ins().levelNow(); };
}

void installUiHooks() {
    UiHooks& ui = UiHooks::installed();
    ui.adOnScreen = [] { return AdManager::HasScreen(); };
    ui.readyAds = [] {
        if (AdManager::HasAd()) AdManager::instance()->tryLoadInterstitials();
    };
    ui.hideBanner = Ads::bannerHide;
    ui.showBanner = Ads::bannerShow;
    ui.leaveBoard = [] { GBattle::ActiveBattle()->exit(true); };
    // Goes by way of ResetConfigLayer when the user labels ask for the configuration to be
    // refreshed. The flag is only read here, so until something else clears it, each call takes
    // that way again.
    ui.openHome = [] {
        if (Velmo::UserLabel::UserLabelManager::Instance().isNeedRefreshConfig) {
            GUIManager::changeLayer<ResetConfigLayer>(false);
        } else {
            GUIManager::changeLayer<LayerHome>(false);
        }
    };
}

void installServiceHooks() {
    ServiceHooks& services = ServiceHooks::installed();
    // `closed` is passed for both callbacks and therefore copied; moving it into the first would
    // leave the second empty.
    services.payEarned = [](std::vector<RewardData> rewards, const std::string& tag, Callback<> closed) {
        return RewardPop::tryShowEarned(std::move(rewards), tag, {}, closed, closed);
    };
    services.showRewards = [](const Ref<Node>& content, const Ref<Node>& cell, const std::vector<RewardData>& rewards) {
        RewardUtils::setContentShowItems(content, cell, rewards, true);
    };
    // Gives back the function that closes the popup, so the caller needs to know nothing of
    // WaitingPop. That function keeps its own Ref to this popup, closes no other, and does nothing
    // if the Ref is empty.
    services.openWaiting = []() -> std::function<void()> {
        const Ref<WaitingPop> pop = GUIManager::addPop<WaitingPop>();
        return [pop] {
            if (pop) pop->close();
        };
    };
    services.showTip = [](const std::string& text) { StoryTip::show(0, text); };
    services.supplyPass = BasePass::SupplyAgain;
    // Names are matched exactly, case included. An unknown one gives an empty answer and not 0, so
    // it cannot pass for a real number.
    services.rankingNumber = [](std::string_view name) -> std::optional<int> {
        if (name == "OrderRankingNum") return StarRankingActivityMgr::ins().GetPlayerRankNum();
        if (name == "CollectRankingNum") return CollectRankingActivityMgr::ins().GetCollectRankNum();
        if (name == "CollectActivityCollectNum") return CollectRankingActivityMgr::ins().CollectedCount();
        return std::nullopt;
    };
    services.openLoginGuide = [](Callback<> closed) { GUIManager::addPop<LoginPanel>(std::move(closed)); };
    // Looks both among the popups still queued and among those open, so that repeated calls do not
    // pile up copies. Checking only one of the two would let a second panel in while the first
    // waits or shows.
    services.queueFollowUs = [] {
        if (!GUIManager::findAutoPop<FaceBookFollowUsPanel>() && !GUIManager::findPop<FaceBookFollowUsPanel>())
            GUIManager::addAutoPop<FaceBookFollowUsPanel>();
    };
    // All three must hold: the tutorial allows notices, no tutorial panel is up, and the home
    // layer exists.
    services.noticeMayShow = [] {
        return TeacherManager::ins().isCanShowNotice() && !TeacherPanel::ins() && LayerHome::ins();
    };
    services.showNotice = [](const NoticeInfo& notice) { GUIManager::addAutoPop<NoticePanel>()->ShowNotice(notice); };
    services.energyFullTime = []() -> std::optional<DateTime> {
        DateTime time;
        // The battle is tested first, so without one the energy manager is not asked. `time` is
        // passed to canNotify to be filled in and is used only when that says yes; otherwise the
        // answer is empty.
        return GBattle::ActiveBattle() && EnergeMgr::ins().canNotify(time) ? std::optional(time) : std::nullopt;
    };
}

void installGuideHooks() {
    TeacherManager::Hooks& guides = TeacherManager::hooks();
    guides.goldPaysRoomStep = [] { return AncientUtils::isGoldEnough2BuildRoom(DB::Ancient().CurBattleType); };
    // Acts for guide 1002 alone, and only if the ranking dialog is not already open; it then opens
    // the dialog and starts its guide at once. Closing the overlay of another guide does nothing
    // here.
    guides.overlayClosed = [](int guideId) {
        if (guideId == collectRankingGuideId && !GUIManager::findPop<CollectRankingActivityDialog>()) {
            GUIManager::addPop<CollectRankingActivityDialog>()->ShowGuide();
        }
    };
}

void installWidgetHooks() {
    WidgetHooks& widgets = WidgetHooks::installed();
    widgets.playTap = [] { AudioManager::PlaySound(SoundType::SFX_Generic_Tap); };
    widgets.checkLoginAndNet = [] { return DBUtils::CheckLoginAndNet(); };
}

}  // namespace

// The installers above write to separate hook sets, so their order among themselves does not
// matter. A new hook set needs its installer called here, or its slots stay as they were. The
// listeners come last, when the hooks that their screens may use are in place.
void installHooks() {
    installClockHooks();
    installAssetHooks();
    installLanguageHooks();
    installSaveHooks();
    installAnalyticsHooks();
    installTableHooks();
    installUiHooks();
    installServiceHooks();
    installGuideHooks();
    installWidgetHooks();
    installTopBarEntrances();
    RankingScreens::install();
    BoardNewsShow::listen();
    OrderEventNewsShow::listen();
    OrderNewsShow::listen();
    OfferNewsShow::listen();
    ChanceNewsShow::listen();
    ActivityNewsShow::listen();
    RoomNewsShow::listen();
    EconomyNewsShow::listen();
}
