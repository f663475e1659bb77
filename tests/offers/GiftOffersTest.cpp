#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/modules/offers/Gift.h"
#include "data/player/Store.h"
#include "economy/EconomyFixture.h"
#include "economy/energy/screens/StoreEnergy.h"
#include "economy/rewards/screens/RewardPop.h"
#include "economy/store/screens/StoreItemGift.h"
#include "framework/events/EEvent.h"
#include "framework/widgets/MyButton.h"
#include "offers/StoresMgr.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/GiftUtils.h"
#include "offers/gifts/screens/GiftPops.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// The shipped gift rows, on a player who has reached them.
class GiftOffersTest : public EconomyTest {
protected:
    enum Gift { Hamper = 3, GemDeals = 5, AdFree = 7, Helper = 8, GemsForBeginners = 16 };
    static constexpr int bread = 1005;

    void SetUp() override {
        // One row of each gear, so that the offer is known.
        TestTables::patch("cf_gift", R"({"2": null, "16": null})");
        start(8);
    }

    static std::shared_ptr<GiftData> offer(GiftGearType gear) { return DB::Gift().getGiftData(gear); }
    static const cfbt_stores& storeRow(int id) { return DataCfg::cfbt_storess().at(id); }
    static int itemsOf(int rewardId, MyItemType kind) {
        for (const RewardData& reward : DataCfg::cfbt_rewards().at(rewardId).getRewardDatasOfShop()) {
            if (reward.type == RewardType::MyItem && reward.itemType == kind) return reward.count;
        }
        return 0;
    }
    // The gift dialog that is open, once one is.
    Ref<GiftPopBase> shownGift() {
        game.waitUntil([] { return !GUIManager::popLayers().empty(); }, 3);
        game.wait(0.5);
        for (const auto& pop : GUIManager::popLayers()) {
            if (const Ref<GiftPopBase> gift = pop.as<GiftPopBase>()) return gift;
        }
        return nullptr;
    }
    void closeRewards() {
        game.wait(1);
        if (const Ref<Node> ok = player.find("RewardPop/okBtn")) player.tap(ok);
        game.wait(1);
    }
};

TEST_F(GiftOffersTest, HomeWithoutGoldShowsAnOfferThatTheEntranceKeepsUntilItIsTaken) {
    // The first board of a run shows the turn's offer once; closed, it has used its pop of the day.
    player.waitFor("GiftPop");
    dismissPops();
    ASSERT_EQ(offer(GiftGearType::AutoHighValue)->popCount, 0);

    player.setItem(MyItemType::Gold, 0);
    goHome();
    const Ref<GiftPopBase> dialog = shownGift();
    ASSERT_TRUE(dialog && dialog->data);
    EXPECT_TRUE(dialog->node()->findBelow("objTimer")->isActive());
    const std::shared_ptr<GiftData> shown = offer(GiftGearType::AutoLowValue);
    ASSERT_EQ(dialog->data, shown);
    const int popsBefore = shown->popCount;
    player.tap(dialog->node()->findBelow("closeBtn"));
    game.wait(1);
    EXPECT_EQ(offer(GiftGearType::AutoLowValue)->popCount, popsBefore - 1);
    EXPECT_EQ(GiftManager::ins().GetGiftCanBuyCount(), 2);

    player.tap("giftEntrance/_giftBtn");
    const Ref<Node> list = player.waitFor("GiftIntegrationPop");
    const int gemsBefore = gems();
    const cf_gift& taken = DataCfg::cf_gifts().at(shown->id);
    for (const Ref<StoreItemGift>& cell : list->getAllInChildren<StoreItemGift>()) {
        if (cell->model.giftId == taken.id) player.tap(cell->node()->at("item0/btn"));
    }
    closeRewards();
    EXPECT_EQ(gems(), gemsBefore + itemsOf(storeRow(taken.storeId).rewardId, MyItemType::Gems));
    EXPECT_FALSE(offer(GiftGearType::AutoLowValue));
    EXPECT_TRUE(offer(GiftGearType::AutoHighValue));
    EXPECT_EQ(GiftManager::ins().GetGiftCanBuyCount(), 1);
}

TEST_F(GiftOffersTest, TheExtraProductOfAMergeOfferIsPaidOnlyWithItsOwnDialog) {
    const int rewardId = storeRow(38).rewardId;
    ASSERT_TRUE(GiftManager::ins().popConditionGift(GiftGearType::ConditionMerge, bread));
    player.tap(player.waitFor("GiftPop/buyBtn"));
    closeRewards();
    EXPECT_EQ(onDesk(bread), 1);
    EXPECT_TRUE(DataCfg::cfbt_rewards().at(rewardId).rewardDataEx.empty());

    // The same entry taken elsewhere pays no product.
    EXPECT_TRUE(StoresMgr::TakeEntry(storeRow(38)));
    closeRewards();
    EXPECT_EQ(onDesk(bread), 1);
}

TEST_F(GiftOffersTest, GiftDialogsOpenAtOnceLieOneAboveTheOther) {
    dismissPops();
    const Ref<GiftPopBase> first =
        GiftManager::ins().popConditionGift(GiftGearType::ConditionMerge, bread).as<GiftPopBase>();
    const Ref<GiftPopBase> second =
        GiftManager::ins().popConditionGift(GiftGearType::ConditionAdsFree, 0).as<GiftPopBase>();
    ASSERT_TRUE(first && second);
    game.wait(1);
    EXPECT_EQ(*GiftPopBase::giftPopCount, 2);
    EXPECT_EQ(first->node()->localZ(), -1);
    EXPECT_EQ(second->node()->localZ(), -2);
    first->ForceClose();
    game.frames(2);
    EXPECT_EQ(*GiftPopBase::giftPopCount, 1);
}

// While the board shows the gifts' entrance, the dialogs that the gift rows name wait with all that they draw on the
// atlas's pages, their faint panels' pictures and the icons of the plain dialog's rewards too, so that a gift that pops
// finds them in its first frame and begins its picture there, instead of a frame or two later. Their large pictures are
// left to the moment a dialog is made.
TEST_F(GiftOffersTest, AGiftThatPopsFindsItsPicturesOnThePages) {
    dismissPops();
    // The time that the picture threads take for them, a busy machine's too.
    restWithTimeAhead(240);
    for (const int gift : {Hamper, GemDeals}) {
        const Ref<GiftPopBase> dialog =
            GiftUtils::pop(false, &DataCfg::cf_gifts().at(gift), nullptr, 0).as<GiftPopBase>();
        ASSERT_TRUE(dialog);
        // Laid out, before its first frame is drawn.
        game.frames();
        int pictures = 0;
        for (const Ref<Image>& image : dialog->node()->getAllInChildren<Image>()) {
            // The large ones, such as the rays behind it, are prepared as soon as the dialog is made.
            if (!image->sprite() || !image->sprite()->texture || Painter::decodesLong(*image->sprite()->texture))
                continue;
            const Vec2 drawn = image->sizeDrawnIn(image->node()->size());
            EXPECT_TRUE(Painter::active()->isOnThePages(*image->sprite(), drawn, image->gray()))
                << gift << ": " << image->sprite()->name << " drawn " << drawn.x << " by " << drawn.y;
            ++pictures;
        }
        EXPECT_GE(pictures, 5) << gift;
        dialog->ForceClose();
        restWithTimeAhead(120);
    }
}

// The list of running offers that the entrance opens finds the glyphs of its texts on the atlas's pages, those of its
// rows' names and prices too, as the entrance readies them while it shows: the frame of the tap puts none of them
// there, nor sends them, where it put a hundred glyphs there and sent half a megabyte.
TEST_F(GiftOffersTest, TheListOfOffersFindsTheGlyphsOfItsTextsOnThePages) {
    // Drawn piece by piece, the list that rises takes its rows' pictures in the tap's frame, which is all it sends.
    if (!player.window().keepsWholePictures()) GTEST_SKIP() << "the software renderer keeps no dialog's picture";
    dismissPops();
    ASSERT_GE(GiftManager::ins().GetGiftCanBuyCount(), 2);
    EEvent::ins().Emit(EEventName::OnGiftButtonRefresh);
    restWithTimeAhead(240);
    Window& window = player.window();
    window.takeBytesUploaded();
    const Ref<Node> list = tapForTheFirstFrameOf("giftEntrance/_giftBtn", "GiftIntegrationPop");
    ASSERT_TRUE(list);
    ASSERT_GE(list->getAllInChildren<StoreItemBase>().size(), 2u);
    constexpr int64_t aFewGlyphs = 20'000;
    EXPECT_LT(window.takeBytesUploaded(), aFewGlyphs);
}

TEST_F(GiftOffersTest, AConditionGiftTakenOnceIsNotOfferedAgain) {
    ASSERT_TRUE(GiftManager::ins().popConditionGift(GiftGearType::ConditionAdsFree, 0));
    player.tap(player.waitFor("GiftPop/buyBtn"));
    closeRewards();
    EXPECT_TRUE(DB::Gift().BuyRecord.Contains(AdFree));
    EXPECT_EQ(GiftUtils::getConfigByGearType(GiftGearType::ConditionAdsFree), nullptr);
}

// Takes cost nothing here, so an offer that the player can call up at will comes once: running short of gems or of
// energy, a merge, a full bag, the energy pop's own offers.
TEST_F(GiftOffersTest, OffersThatThePlayerCanCallUpAreShippedOnce) {
    using enum GiftGearType;
    for (const GiftGearType gear :
         {ConditionGems, ConditionEnergy, ConditionMerge, ConditionBagSlots, ConditionDirectEnergy}) {
        const cf_gift* cfg = GiftUtils::getConfigByGearType(gear);
        ASSERT_TRUE(cfg) << static_cast<int>(gear);
        GiftManager::ins().dialogTakes(cfg->id, cfg->storeId);
        EXPECT_TRUE(StoresMgr::TakeEntry(storeRow(cfg->storeId)));
        game.wait(1);
        EXPECT_EQ(GiftUtils::getConfigByGearType(gear), nullptr) << static_cast<int>(gear);
        dismissPops();
    }
}

TEST_F(GiftOffersTest, TheEnergyPopsOwnOffersGoOnceOneIsTaken) {
    GUIManager::addPop<StoreEnergy>();
    const Ref<Node> offer = player.waitFor("StoreEnergy/_buttonBuy");
    const int energyBefore = DB::User().getItem(MyItemType::Energy);
    player.tap(offer);
    game.wait(1);
    EXPECT_GT(DB::User().getItem(MyItemType::Energy), energyBefore);
    EXPECT_FALSE(player.sees("StoreEnergy/_buttonBuy"));
}

TEST_F(GiftOffersTest, RunningShortOfGemsOffersThreeDealsThatCloseWhenAllAreTaken) {
    EEvent::ins().Emit(EEventName::MyItemNotEnough, MyItemType::Gems);
    const Ref<Node> dialog = player.waitFor("GiftPopThreeAndOne");
    std::vector<Ref<MyButton>> deals;
    for (const Ref<MyButton>& button : dialog->getAllInChildren<MyButton>()) {
        if (button->node()->name() != "closeBtn" && button->node()->findBelow("_GoldText")) deals.push_back(button);
    }
    ASSERT_EQ(deals.size(), 3u);
    const int gemsBefore = gems();
    for (size_t i = 0; i < deals.size(); ++i) {
        player.tap(deals[i]->node());
        game.wait(0.5);
        EXPECT_FALSE(deals[i]->isInteractable());
        closeRewards();
        EXPECT_EQ(player.sees("GiftPopThreeAndOne"), i + 1 < deals.size());
    }
    EXPECT_EQ(gems(), gemsBefore + itemsOf(235, MyItemType::Gems) + itemsOf(255, MyItemType::Gems) +
                          itemsOf(256, MyItemType::Gems));

    EEvent::ins().Emit(EEventName::MyItemNotEnough, MyItemType::Gems);
    game.wait(1);
    EXPECT_FALSE(player.sees("GiftPopThreeAndOne")) << "the deals come once";
}

// The level's own gift waits in the queue of automatic pops behind those that the level-up brings, and shows in its
// turn.
TEST_F(GiftOffersTest, ALevelUpOnTheMainBoardOffersTheLevelGiftInItsTurn) {
    dismissPops();
    player.setItem(MyItemType::Star, DataCfg::cfbt_levelExps().at(DB::User().Level).exp);
    game.wait(1);
    if (!player.sees("PlayerLevelUp")) player.tap("starBtn");
    player.tap(player.waitFor("PlayerLevelUp/levelUpBtn"));
    game.wait(1);
    // The new board that the level opens is shown first.
    Ref<GiftPopBase> dialog;
    for (int closed = 0; closed < 4 && !dialog; ++closed) {
        dialog = shownGift();
        if (!dialog) GUIManager::popLayers().back()->close();
    }
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->cfg->giftGearType, GiftGearType::AutoLevelChoose);
}

TEST_F(GiftOffersTest, ATimedConditionGiftWaitsForTheOneOnOffer) {
    ASSERT_TRUE(GiftManager::ins().ConditionGiftTrigger(GiftGearType::ConditionMerge, bread));
    ASSERT_TRUE(GiftManager::ins().ConditionGiftTrigger(GiftGearType::ConditionRoom, 0));
    EXPECT_EQ(DB::Gift().CurrentShowEventInfo.Get()->id, Helper);
    EXPECT_EQ(DB::Gift().GiftEventCacheQueue->size(), 1u);

    game.moveClock(3 * 3600);
    GiftManager::ins().RefreshConditionGift();
    EXPECT_EQ(DB::Gift().CurrentShowEventInfo.Get()->giftGearType, GiftGearType::ConditionRoom);
    EXPECT_TRUE(DB::Gift().GiftEventCacheQueue->empty());
}

// The first day's one customer wants the seventh of the bakery's eight products; a board of nothing else.
class MergeGiftTest : public GiftOffersTest {
protected:
    static constexpr int wanted = 1007;

    void SetUp() override {
        TestTables::patch("cf_gift", R"({"2": null, "16": null})");
        TestTables::replace("cfbt_map", R"([{"id": 1, "map": 0, "row": 8, "col0": "103,1"}])");
        TestTables::replace("cfbt_order", fmt::format(R"([{{"id": 1, "day": 1, "type": 1, "roleId": 2, "quality": 1,
            "products": "{}", "rewardItem": "1|30"}}])",
                                                      wanted));
        start(8);
        dismissPops();
    }
    // Two of a kind merged on the board by hand.
    void merge(int productId) {
        player.placeProduct(productId, 4, 2);
        player.placeProduct(productId, 4, 3);
        player.drag(player.tile(4, 2), player.tile(4, 3));
    }
};

TEST_F(MergeGiftTest, AMergeTowardAWantedProductOffersOneOfItForTheDesk) {
    merge(bread);
    const Ref<GiftPopBase> dialog = shownGift();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->cfg->giftGearType, GiftGearType::ConditionMerge);
    EXPECT_EQ(dialog->productIdEx, bread + 1);
    player.tap(dialog->node()->findBelow("buyBtn"));
    closeRewards();
    EXPECT_EQ(onDesk(bread + 1), 1);

    // Within the cool-down a second such merge offers nothing.
    merge(bread);
    game.wait(1);
    EXPECT_FALSE(player.sees("GiftPop"));
}

TEST_F(MergeGiftTest, AFullBagOffersMoreSlotsAndThenWaitsADay) {
    const auto dropIntoBag = [this] {
        player.placeProduct(wheat, 4, 2);
        player.drag(player.tile(4, 2), player.pointOf("bagBtn"));
        game.wait(1);
    };
    for (int drops = 0; drops < 40 && !player.sees("GiftPop"); ++drops) dropIntoBag();
    const Ref<GiftPopBase> dialog = shownGift();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->cfg->giftGearType, GiftGearType::ConditionBagSlots);
    player.tap(dialog->node()->findBelow("closeBtn"));
    game.wait(1);

    dropIntoBag();
    EXPECT_FALSE(player.sees("GiftPop")) << "within a day of the last one";
    game.moveClock(86'400);
    dropIntoBag();
    EXPECT_TRUE(player.sees("GiftPop"));
}

// Merges on the main board show an interstitial, once the pause between two has passed.
class AdGiftTest : public MergeGiftTest {
protected:
    void SetUp() override {
        TestTables::setConstants(R"({"interHas": true, "interstitialStartLevel": 3, "interPlayInMerge": true,
                                     "mergeGiftPercent": 0, "vipAndroidStartPoint": 0})");
        TestTables::replace("cfg_vipLevel", R"([{"level": 0, "minPoint": 0, "interstitialAdCD": 60, "totalAdCount": 9,
            "rewardAdCount": "0:3", "dayShowCount": 2, "lowPackPrice": [1, 3], "highPackPrice": [1, 3],
            "downLowPackPrice": [1, 3], "downHighPackPrice": [1, 3]}])");
        MergeGiftTest::SetUp();
        game.vendors.ads.script = LocalAds::Script::Show;
    }
    // One interstitial after a merge, closed by hand.
    void watchInterstitial() {
        game.pause(61);
        merge(wheat);
        player.tap(player.waitFor("HouseAd/closeBtn"));
        game.wait(1);
    }
};

TEST_F(AdGiftTest, AnInterstitialOffersThreePacksOnceADay) {
    watchInterstitial();
    const Ref<Node> dialog = player.waitFor("GiftPopOneOutOfThree");
    player.tap(dialog->findBelow("_closeButton"));
    game.wait(1);

    watchInterstitial();
    EXPECT_FALSE(player.sees("GiftPopOneOutOfThree")) << "the day's one offer is used";

    game.moveClock(86'400);
    watchInterstitial();
    EXPECT_TRUE(player.sees("GiftPopOneOutOfThree"));
}

// Rows of one gear with these values, and the player's price band.
struct BandCase {
    std::string band;
    std::vector<int> values;
    std::vector<int> offered;
};

class GiftBandTest : public EconomyTest, public testing::WithParamInterface<BandCase> {};

TEST_P(GiftBandTest, OffersTheRowsOfTheBandOrElseTheNearest) {
    const BandCase& given = GetParam();
    std::string rows;
    for (size_t i = 0; i < given.values.size(); ++i) {
        rows += fmt::format(R"({}"{}": {{"id": {}, "storeId": 31, "giftGearType": 3, "openTime": "2024.1.1-2035.12.31",
                                "vipReferValue": {}}})",
                            i ? "," : "", 900 + i, 900 + i, given.values[i]);
    }
    TestTables::patch("cf_gift", "{" + rows + "}");
    TestTables::replace("cfg_vipLevel", fmt::format(R"([{{"level": 0, "minPoint": 0, "dayShowCount": 2,
        "lowPackPrice": {0}, "highPackPrice": {0}, "downLowPackPrice": {0}, "downHighPackPrice": {0}}}])",
                                                    given.band));
    start();
    std::vector<int> offered = GiftUtils::GetCanShowGiftIDList(GiftGearType::ConditionCommon);
    for (int& id : offered) id = DataCfg::cf_gifts().at(id).vipReferValue;
    EXPECT_EQ(offered, given.offered);
}

INSTANTIATE_TEST_SUITE_P(Bands, GiftBandTest,
                         testing::Values(BandCase{"[10, 20]", {5, 26}, {5}}, BandCase{"[10, 20]", {25, 5}, {5}},
                                         BandCase{"[20, 10]", {12, 30, 20, 9}, {12, 20}}, BandCase{"[10]", {12}, {}},
                                         BandCase{"[1, 10, 20]", {12}, {}}));

// Rows that the tables leave without content: the gems gift's store rows are missing, and the branch gift's store row
// has no task 1. Each is logged, and no dialog opens.
class BrokenGiftOffersTest : public GiftOffersTest {
protected:
    void SetUp() override {
        TestTables::patch("cf_gift", R"({"2": null, "16": null, "5": {"storeId": 9999, "storeIdMore": "9999|9998"}})");
        TestTables::replace("cf_giftBranchReward", R"([{"storeId": 43, "taskIndex": 2, "battleType": 1,
            "condition": "0,2", "rewardId": 221}])");
        start(8);
    }
};

TEST_F(BrokenGiftOffersTest, ARowWithoutItsStoreRowOrItsTasksOffersNothing) {
    dismissPops();
    EEvent::ins().Emit(EEventName::MyItemNotEnough, MyItemType::Gems);
    EXPECT_FALSE(GiftManager::ins().GetConditionGiftData(GiftGearType::ConditionBranch, true));
    GiftManager::ins().TryPopBranchGift(true);
    game.wait(1);
    EXPECT_TRUE(GUIManager::popLayers().empty());
    EXPECT_FALSE(DB::Gift().CurrentShowEventInfo.Get());
}

}  // namespace
