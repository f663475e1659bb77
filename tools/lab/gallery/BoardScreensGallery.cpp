/*
 * Registers pictures of the screens that belong to the board: the bag, the merge information, the
 * choice of boards and the card collection. An entry usually writes the player's data first,
 * through the helpers at the top or through DB, and then adds the window that shows it. The
 * unstarted entries go through startOnGalaDay, which fixes the clock before it starts the game.
 * ProductColor opens no window and lays its icons straight into the container of the pops.
 */
#include "assets/textures/TextureLoader.h"
#include "board/areas/BattleAreaManager.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/screens/areas/BattleAreaChoose.h"
#include "board/screens/areas/NewBattleArea.h"
#include "board/screens/bag/Bag.h"
#include "board/screens/bag/BagAutoOutHint.h"
#include "board/screens/goldblack/GoldBlackCollectDetailsPanel.h"
#include "board/screens/goldblack/GoldBlackCollectPanel.h"
#include "board/screens/goldblack/GoldBlackCollectTipsPop.h"
#include "board/screens/goldblack/GoldBlackExchangePanel.h"
#include "board/screens/goldblack/GoldBlackPlayGuidePop.h"
#include "board/screens/goldblack/GoldBlackProductDetailsPanel.h"
#include "board/screens/info/MergeGraph.h"
#include "board/screens/info/ProductMergeInfo.h"
#include "board/screens/info/SpecialProductMergeInfo.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/GoldBlack.h"
#include "data/player/User.h"
#include "lab/gallery/Gallery.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Image.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr int basket = 103;
constexpr int bread = 1004;
constexpr int firstCard = 6001;
constexpr int galaLevel = 12;
constexpr BattleType gala = BattleType::battleCopy21;

void stow(std::initializer_list<int> ids, ProductPutState place) {
    for (const int id : ids)
        GBattle::ActiveBattle()->productManager()->createOriginalRecover(id, nullptr, ProductState::Open, place);
}

// Fills both stores of the bag whichever tab is asked for, so the entries differ only in the tab
// and the pass. The nine items of the first store fit within the 12 slots set here.
void openBag(BagType tab) {
    DB::Battle().BagSlot = 12;
    stow({1003, 1005, 1022, 1043, 1064, 1008, 20001, basket, 123}, ProductPutState::Bag);
    stow({143, 163}, ProductPutState::BagReissue);
    *Bag::willType = tab;
    // The wanted tab is static and is set before the window is added, so that it is already there
    // when the window opens.
    GUIManager::addPop<Bag>()->setHolder(GBattle::ActiveBattle());
}

// Unlocks a run of ids with both ends included: discover(1001, 6) gives 1001 to 1006.
void discover(int first, int count) {
    for (int id = first; id < first + count; ++id) DB::Battle().addUnlockProduct(id);
}

void collectCards() {
    for (const int card : {firstCard, firstCard + 1, firstCard + 3, firstCard + 20, firstCard + 21}) {
        // Of the five cards only 6004 is also recorded as newly got, so the collection holds a new
        // card among older ones. Each card adds 25 to the score, 125 in all.
        if (card == firstCard + 3) DB::GoldBlack().AddNewGetGoldBlackProduct(gala, card);
        DB::Battle().addGoldBlackScore(gala, card, 25);
    }
}

void startOnGalaDay(HeadlessGame& game, Player& player, int level) {
    // The clock is set before the game starts, so that whatever is worked out from the date at the
    // start sees this day. That is why the callers are unstarted entries: for the others the
    // gallery has started the game already.
    game.clock.setUtcSeconds(DateTime(2026, 3, 7, 12, 0, 0).stamp());
    player.startSeasoned(level);
    // Gives the dialogs that open by themselves time to arrive before they are removed.
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
}

}  // namespace

GALLERY(Bag) {
    openBag(BagType::Common);
}

GALLERY(BagWithPass) {
    DB::Pass().setBuy();
    openBag(BagType::Common);
}

GALLERY(BagGenerators) {
    openBag(BagType::Creator);
}

GALLERY(BagReturned) {
    openBag(BagType::ReCreator);
}

GALLERY(BagAutoOutHint) {
    GUIManager::addPop<BagAutoOutHint>()->show({{1005, 2}, {1043, 1}}, {{1003, 1}, {1022, 3}, {20001, 1}});
}

GALLERY(ProductMergeInfo) {
    // Bread is 1004, so items on both sides of it in the run are unlocked.
    discover(1001, 6);
    GUIManager::addPop<ProductMergeInfo>()->show(bread, false);
}

GALLERY(ProductMergeInfoGenerator) {
    discover(101, 3);
    GUIManager::addPop<ProductMergeInfo>()->show(basket, false);
}

GALLERY(ProductMergeInfoSource) {
    discover(101, 4);
    GUIManager::addPop<ProductMergeInfo>()->show(bread, false);
    // The button is part of the window just shown, so the tap has to come last.
    player.tap("fromTg");
}

GALLERY(MergeGraph) {
    discover(1001, 10);
    discover(1021, 3);
    GUIManager::addPop<MergeGraph>();
}

GALLERY(SpecialProductMergeInfo) {
    GUIManager::addPop<SpecialProductMergeInfo>();
}

GALLERY_UNSTARTED(BattleAreaChoose) {
    startOnGalaDay(game, player, galaLevel);
    GUIManager::addPop<BattleAreaChoose>();
}

GALLERY_UNSTARTED(BattleAreaChooseBranches) {
    // Level 11, one short of the level that the other entry uses.
    startOnGalaDay(game, player, galaLevel - 1);
    *BattleAreaManager::willIsTimeSceneOnce = false;
    GUIManager::addPop<BattleAreaChoose>();
}

GALLERY(NewBattleArea) {
    GUIManager::addPop<NewBattleArea>();
}

GALLERY(GoldBlackCollectPanel) {
    collectCards();
    GUIManager::addPop<GoldBlackCollectPanel>();
}

GALLERY(GoldBlackCollectDetailsPanel) {
    collectCards();
    GUIManager::addPop<GoldBlackCollectDetailsPanel>()->Show(gala);
}

GALLERY(GoldBlackCollectTipsPop) {
    GUIManager::addPop<GoldBlackCollectTipsPop>()->ShowTips(firstCard + 3, {}, 1, false);
}

GALLERY(GoldBlackCollectTipsPopFirst) {
    GUIManager::addPop<GoldBlackCollectTipsPop>()->ShowTips(firstCard + 21, {}, 1, true);
}

GALLERY_UNSTARTED(GoldBlackProductDetailsPanel) {
    startOnGalaDay(game, player, galaLevel);
    GBattle::init(gala, BaseScene::canvasTrans());
    // Lets the new board settle before the card's window covers it.
    game.wait(1);
    GUIManager::addPop<GoldBlackProductDetailsPanel>()->ShowView(firstCard + 3);
}

GALLERY(GoldBlackPlayGuidePop) {
    GUIManager::addPop<GoldBlackPlayGuidePop>();
}

GALLERY(GoldBlackExchangePanel) {
    DB::User().Level = galaLevel;
    player.setItem(MyItemType::GoldBlack, 120);
    GUIManager::addPop<GoldBlackExchangePanel>();
}

// One card of each quality.
GALLERY(ProductColor) {
    std::set<int> qualities;
    for (const auto& [id, card] : DataCfg::cfbt_productGoldBlacks()) {
        // insert reports false for a quality already seen, so the first card of each quality in
        // the table's order is the one drawn.
        if (!qualities.insert(card.quality).second) continue;
        const Ref<Node> icon = Node::create("card", GUIManager::popContainer());
        icon->setSize({200, 200});
        // The set already counts this card, so the icons stand at 220, 0, -220 and so on: 200 high
        // with a gap of 20.
        icon->setLocalY(440 - 220.f * qualities.size());
        TextureLoader::ins().SetProductIconById(id, icon->add<Image>());
    }
}
