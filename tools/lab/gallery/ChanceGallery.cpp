#include "activities/entrance/screens/ActivityTipsBox.h"
#include "chance/bingo/BingoActivityManager.h"
#include "chance/bingo/screens/BingoActivityPanel.h"
#include "chance/collect/CollectExchangeManager.h"
#include "chance/collect/CollectLotteryManager.h"
#include "chance/collect/screens/CollectExchangePanel.h"
#include "chance/collect/screens/CollectLotteryPanel.h"
#include "chance/slot/screens/SlotPanel.h"
#include "config/rows/ChanceRows.h"
#include "data/DB.h"
#include "data/modules/chance/Bingo.h"
#include "data/modules/chance/CollectExchangeActivity.h"
#include "data/modules/chance/CollectLotteryActivity.h"
#include "data/modules/chance/Slot.h"
#include "data/player/User.h"
#include "lab/gallery/Gallery.h"
#include "shell/ui/GUIManager.h"

namespace {

// The board's state settles before the tap, as in play: the bench times the opening from the tap.
constexpr double settleSeconds = 0.2;

// The card games open from the list of events on the home screen, which a player reaches at this level.
constexpr int cardGamesLevel = 12;

void atHome(HeadlessGame& game, Player& player) {
    Gallery::openHome(game, player, cardGamesLevel);
    game.wait(0.2);
}

// The first period's rows are held, whether or not it runs today.
void holdFirstPeriods() {
    CollectExchangeManager::ins().GetActivityState();
    CollectLotteryManager::ins().GetActivityState();
    BingoActivityManager::ins().GetActivityState();
}

// A card of the first period with a few boxes open and its special boxes drawn.
void fillBingo() {
    holdFirstPeriods();
    DataCenter::Bingo& bingo = DB::Bingo();
    bingo.SpecialBoxList.Set({2, 7, 11, 18, 23});
    const RewardData rewards[] = {RewardData().setMyItem(MyItemType::Gold, 50),
                                  RewardData().setMyItem(MyItemType::Energy, 20), RewardData().setProduct(10001, 1),
                                  RewardData().setMyItem(MyItemType::Gems, 3)};
    int step = 0;
    for (const int order : {0, 6, 7, 12}) {
        BingoReceivedRewardStruct box;
        box.Step = step;
        box.rewardDatas = {rewards[step++]};
        bingo.ReceivedRewardDict.Set(order, box);
    }
    const MyItemType token = BingoActivityManager::ins().GetBingoConsumeItem();
    DB::User().changeItem(token, 3 - DB::User().getItem(token));
}

// A board of the first period with some cells open.
void dealLottery(int opened) {
    holdFirstPeriods();
    CollectLotteryManager& lottery = CollectLotteryManager::ins();
    lottery.GenerateCollectLotteryRewardDict();
    for (int key = 0; key < opened; ++key)
        lottery.RecordWin(DB::CollectLotteryActivity().CurrentRewardDict.at(key * 2));
}

}  // namespace

GALLERY(SlotPanel) {
    SlotPanel::openFreeSpin("Gallery");
}

GALLERY(SlotPanelSpinning) {
    SlotPanel::openFreeSpin("Gallery");
    game.wait(0.5);
    player.tap("SlotPanel/freeBtn");
    game.wait(2.2);
}

// The first scripted spin wins gold: the reels have stopped and the win shows (the gallery waits a second more).
GALLERY(SlotPanelWin) {
    DB::Slot().SlotIndex = 0;
    SlotPanel::openFreeSpin("Gallery");
    game.wait(0.5);
    player.tap("SlotPanel/freeBtn");
    game.wait(7.8);
}

// The swap shop's help, as its button opens it.
GALLERY(ActivityTipsBoxSwapShop) {
    atHome(game, player);
    holdFirstPeriods();
    const cfg_collect_exchange* period = CollectExchangeManager::ins().CollectExchange();
    GUIManager::addPop<ActivityTipsBox>()->OpenTipsBox(period->tipsBoxImage, period->GetTipsDesList());
}

GALLERY(CollectExchangePanel) {
    atHome(game, player);
    holdFirstPeriods();
    const MyItemType token = CollectExchangeManager::ins().GetConsumeItem();
    DB::User().changeItem(token, 12 - DB::User().getItem(token));
    DB::CollectExchangeActivity().ReceivedRewardDict.Set(2, {});
    DB::CollectExchangeActivity().ReceivedRewardDict.Set(4, {});
    game.wait(settleSeconds);
    GUIManager::addPop<CollectExchangePanel>();
}

GALLERY(CollectExchangeConfirmPop) {
    atHome(game, player);
    holdFirstPeriods();
    const CollectExchangeManager& exchange = CollectExchangeManager::ins();
    GUIManager::addPop<CollectExchangeConfirmPop>()->ShowPop(exchange.RewardInfoList().at(1), exchange.GetConsumeItem(),
                                                             {});
}

GALLERY(CollectLotteryPanel) {
    atHome(game, player);
    dealLottery(3);
    DB::CollectLotteryActivity().PeriodFreeOpenCount = 1;
    game.wait(settleSeconds);
    GUIManager::addPop<CollectLotteryPanel>();
}

GALLERY(CollectLotteryPanelDrawing) {
    atHome(game, player);
    dealLottery(2);
    DB::CollectLotteryActivity().PeriodFreeOpenCount = 1;
    game.wait(settleSeconds);
    GUIManager::addPop<CollectLotteryPanel>();
    game.wait(0.6);
    player.tap("CollectLotteryPanel/_freeBtn");
    // The shortest draw runs 1.7 seconds: its picture, taken a second later, and a second of the bench's run after it
    // opened show the cursor on its way, before the prize's window.
    game.wait(0.1);
}

GALLERY(BingoActivityPanel) {
    atHome(game, player);
    fillBingo();
    game.wait(settleSeconds);
    GUIManager::addPop<BingoActivityPanel>();
}

// The card with nothing free left, its box tapped to show the payment offer.
void tapBingoBoxToPay(HeadlessGame& game, Player& player, int box) {
    atHome(game, player);
    fillBingo();
    DB::Bingo().PeriodFreeOpenCount = 0;
    DB::Bingo().ToDayFreeResidueCount = 0;
    game.wait(settleSeconds);
    GUIManager::addPop<BingoActivityPanel>();
    game.wait(0.6);
    player.tap(fmt::format("BingoActivityPanel/box[{}]/closed", box));
}

GALLERY(BingoActivityPanelPay) {
    tapBingoBoxToPay(game, player, 3);
}

// The payment offer under a box of the bottom row, over the buttons that deal a new card.
GALLERY(BingoActivityPanelPayBottomRow) {
    tapBingoBoxToPay(game, player, 22);
}
