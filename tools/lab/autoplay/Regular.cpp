#include "lab/autoplay/Regular.h"

#include "board/generators/ProductCreator.h"
#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RankingRows.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/modules/board/Repo.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "data/records/OrderData.h"
#include "economy/store/StoreRepoManager.h"
#include "economy/store/screens/StoreRepo.h"
#include "enums/BagType.h"
#include "framework/widgets/MyButton.h"
#include "lab/play/Stage.h"
#include "orders/OrderManager.h"
#include "orders/cards/Order.h"
#include "orders/cards/OrderLeave.h"
#include "orders/stories/StoryManager.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rankings/tower/TowerManager.h"
#include "rankings/tower/TowerUtils.h"
#include "rankings/tower/screens/TowerBattlePanel.h"
#include "rooms/AncientUtils.h"
#include "shell/GameManager.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/BaseLayer.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr int mostRepeats = 150;
constexpr int roomToBreathe = 8;
constexpr int leastFreeTiles = 2;
// What a chest that is emptied, or the desk that is unpacked, leaves free at the least: room is made for them first.
constexpr int roomToUnpack = 3;
constexpr int mostBuildAttempts = 4;
constexpr int mostBuyBackTries = 3;
// A steady player's thought between two moves on a tower floor, on top of the move itself.
constexpr double towerPaceSeconds = 1.3;
// Flights land and customers arrive within this many waits of a second.
constexpr int waitsBeforeLeaving = 3;

Vec2 middleOf(const Ref<Node>& node) {
    return node->canvasRect().center();
}

Vec2 placeOf(const BoardSense::Item& item) {
    return middleOf(item->tile()->node());
}

}  // namespace

void Regular::beginVisit() {
    live.beginVisit();
    goesHomeFirst = liveFirst;
    hasTravelled = hasUnpacked = isLeaving = false;
    buildAttempts = idleWaits = repeats = 0;
    farewellsRefused.clear();
    buyBackTries = 0;
}

bool Regular::did(std::string deed) {
    repeats = deed == lastDeed ? repeats + 1 : 0;
    if (repeats > mostRepeats) throw std::runtime_error("stuck at: " + deed);
    lastDeed = std::move(deed);
    return true;
}

bool Regular::act() {
    noteWhereBackLed();
    servedOrder = tappedItem = std::nullopt;
    if (clearScreen()) return true;
    if (BaseLayer::IsLayer(MainLayerTypes::Home)) {
        actAtHome();
        return true;
    }
    if (actOnBoard(*GBattle::ActiveBattle())) return true;
    game.wait(1);
    // Customers who have lines to say are served once they have had their say, five seconds a line.
    const Ref<StoryManager>& story = GBattle::ActiveBattle()->storyManager();
    if (story && story->isTrigger()) {
        idleWaits = 0;
        return did("wait for the customers to finish talking");
    }
    if (++idleWaits < waitsBeforeLeaving) return did("wait");
    did(fmt::format("leave, with nothing to do on a board of {} with {} energy",
                    BoardSense(*GBattle::ActiveBattle()).describe(),
                    DB::User().getItem(GBattle::ActiveBattle()->useEnergyType())));
    return false;
}

bool Regular::returnToMainBoard() {
    noteWhereBackLed();
    servedOrder = tappedItem = std::nullopt;
    isLeaving = true;
    if (clearScreen()) return true;
    if (BaseLayer::IsLayer(MainLayerTypes::Home)) return goBackToPlay() || (player.back(), did("leave home"));
    if (GBattle::ActiveBattle()->isMain()) return false;
    return leaveSideBoard(*GBattle::ActiveBattle());
}

// The play button returns to the board whose room is being built, so the rooms of the main board come first.
bool Regular::goBackToPlay() {
    if (!isBuildingMainRoom()) return tapIfThere("LayerHome/areasBtn") || did("find the room list");
    return tapIfThere("LayerHome/playBtn");
}

bool Regular::isBuildingMainRoom() {
    return DB::Ancient().CurBattleType == BattleType::battle;
}

// By the back key; or by its door, which leads to the main board, when the game was started on this board and the
// back key led home.
bool Regular::leaveSideBoard(GBattle& battle) {
    if (const auto door = BoardSense(battle).door(); door && backLedHome && repeats < 2) {
        use(door);
        game.wait(2);
        return did("take the door");
    }
    player.back();
    return did("leave the side board");
}

void Regular::noteWhereBackLed() {
    if (lastDeed == "leave the side board" && BaseLayer::IsLayer(MainLayerTypes::Home)) backLedHome = true;
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    if (battle && battle->isMain() && BaseLayer::IsLayer(MainLayerTypes::Battle)) backLedHome = false;
}

// Deals with whatever lies over the board or the room.
bool Regular::clearScreen() {
    const auto pops = GUIManager::popLayers();
    const bool hasLayer = BaseLayer::IsLayer(MainLayerTypes::Home) ||
                          (BaseLayer::IsLayer(MainLayerTypes::Battle) && GBattle::ActiveBattle());
    if (GUIManager::isChangingLayer() || !hasLayer || player.sees("LoadingMask") || player.sees("ResetConfigLayer")) {
        game.wait(0.5);
        return did("wait for a layer");
    }
    if (player.sees("HouseAd")) {
        if (!tapIfThere("HouseAd/continueBtn")) game.wait(1);
        return did("watch an ad");
    }
    if (!pops.empty()) {
        // A tower floor is a board inside a pop: it is played as any board, against its clock.
        const Ref<GBattle> floor = GBattle::ActiveBattle();
        if (!isLeaving && pops.back()->className() == "TowerBattlePanel" && floor && !floor->isMain()) {
            // Against a clock it plays at a steady player's pace, who looks before each move.
            if (actOnBoard(*floor)) {
                game.wait(towerPaceSeconds);
                return true;
            }
            game.wait(1);
            return did("wait on a tower floor");
        }
        if (const auto guide = pops.back().as<TeacherPanel>()) {
            follow(*guide);
        } else {
            answer(*pops.back());
        }
        game.wait(0.4);
        return true;
    }
    // A finished room that is being admired hides the home screen's own buttons.
    if (!player.sees("SelectDecoratePanel")) return tapIfThere("AncientPanel/closeBtn");
    tapIfThere("SelectDecoratePanel/_confirmButton");
    game.wait(1);
    return did("choose a decoration");
}

void Regular::follow(const TeacherPanel& guide) {
    did(fmt::format("follow guide {}", guide.guide().id));
    const std::vector<Ref<Node>> targets = guide.guideTargets();
    if (player.sees("TeacherPanel/closeTip") || targets.empty() || !targets.front() || !targets.back())
        return player.tap(Vec2(0));
    if (targets.size() > 1) return player.drag(middleOf(targets.front()), middleOf(targets.back()));
    // A tap guide on a pick-up collects it, as any tap on it would.
    if (guide.guide().type == TeacherType::Product_Click) {
        for (const auto& item : GBattle::ActiveBattle()->productManager()->products()) {
            if (item->node() == targets.front()) tappedItem = item->entityId();
        }
    }
    if (player.canTap(targets.front()) || !tapAnyButtonIn(targets.front())) player.tap(middleOf(targets.front()));
}

void Regular::answer(BasePop& pop) {
    const std::string name(pop.className());
    const Ref<Node> panel = pop.node();
    answers = std::exchange(answeredPop, panel) == panel ? answers + 1 : 0;
    if (answers > mostRepeats) throw std::runtime_error("cannot leave " + name);
    const bool isFirstTry = answers < 2;
    did("answer " + name);
    game.wait(0.4);
    if (!panel || name == "WaitingPop") return;

    if (name == "PlayerLevelUp" && tapIfThere("PlayerLevelUp/levelUpBtn")) return;
    if (answers == 0) noteTowerFloor(name);
    if (std::string deed; !isLeaving && live.answer(pop, deed)) {
        did(deed);
        return;
    }
    if (name == "Store" && !isLeaving && buyBackInStore(panel)) return;
    if (name == "AreasTaskPanel" && wantsToBuild() && tapIfThere("AreasTaskPanel/buildBtn[0]")) {
        ++buildAttempts;
        return game.wait(1);
    }
    if (name == "BattleAreaChoose" && isFirstTry && !isLeaving) {
        tapIfThere(whim.range(0, 2) == 0 ? "timeSceneToggle" : "branchSceneToggle");
        game.wait(2);
        if (panel && tapAnyButtonIn(panel, "startBtn")) return game.wait(2);
    }
    // The tower: a step of its rooms whenever it can pay one, then a free climb from its entry, and a buff after each
    // floor, which is the only way on.
    if (name == "TowerPanel" && isFirstTry && !isLeaving && buildATowerRoom(panel)) return game.wait(1);
    if (name == "TowerBuildPanel" && isFirstTry && !isLeaving && tapIfThere("TowerBuildPanel/buildBtn"))
        return game.wait(1);
    if (name == "TowerPanel" && isFirstTry && !isLeaving && tapIfThere("TowerPanel/battleBtn")) return game.wait(2);
    if (name == "TowerBattleBuffChoose") {
        for (const Ref<Button>& card : panel->getAllInChildren<Button>()) {
            const auto isCard = [](const Ref<Component>& part) { return part->className() == "TowerBattleBuffCell"; };
            if (std::ranges::none_of(card->node()->components(), isCard) || !player.canTap(card->node())) continue;
            player.tap(middleOf(card->node()));
            return game.wait(1);
        }
    }
    if (name == "AreasPanel" && !isBuildingMainRoom() && tapAnyButtonIn(panel, "buildBtn")) return game.wait(1);
    if (name == "Bag" && isFirstTry && !isLeaving) {
        for (const auto& item : panel->getAllInChildren<Product>()) {
            if (player.canTap(item->node())) return player.tap(middleOf(item->node()));
        }
    }
    player.back();
}

// A floor is cleared when the choice of a buff follows it (the climb has already moved on; the floor's own pop may
// come and go while the player thinks), and lost when the run ends on it.
void Regular::noteTowerFloor(const std::string& popName) {
    TowerManager& tower = TowerManager::ins();
    // The end pop of a run that was left by a restart comes with no level behind it.
    const Ref<TowerBattlePanel> level = TowerBattlePanel::ins();
    if (!level) return;
    if (popName == "TowerBattleBuffChoose") {
        TowerFloor& floor = towerFloors[tower.levelNow() - 1];
        const int left = level->secondsLeft();
        floor.leastLeft = floor.won == 0 ? left : std::min(floor.leastLeft, left);
        floor.mostLeft = std::max(floor.mostLeft, left);
        floor.clock = level->secondsOnClock();
        ++floor.won;
        return;
    }
    if (popName != "TowerBattleFailed" && popName != "TowerBattleEnd") return;
    TowerFloor& floor = towerFloors[tower.levelNow()];
    ++floor.lost;
    tower.getOrderProgress(&floor.lastLoss);
}

// The build button of the room being built, which its row shows, when the gold and the tower coins for its step are in
// hand.
bool Regular::buildATowerRoom(const Ref<Node>& panel) {
    const auto& rooms = DataCfg::cf_towerRooms();
    const auto room = std::ranges::find(rooms, DB::Tower().RoomId.Get(), &cf_towerRoom::id);
    if (room == rooms.end() || DB::Tower().RoomFinish.Contains(room->id)) return false;
    int gold = 0;
    int towerCoins = 0;
    if (!TowerUtils::getBuildRoomPrice(*room, gold, towerCoins)) return false;
    for (const Ref<Button>& button : panel->getAllInChildren<Button>()) {
        const auto isBuild = [](const Ref<Text>& text) { return text->key() == "TowerRoomBuild"; };
        if (!button->isInteractable() || !player.canTap(button->node()) ||
            std::ranges::none_of(button->node()->getAllInChildren<Text>(), isBuild))
            continue;
        player.tap(middleOf(button->node()));
        return did(fmt::format("build tower room {} step {}", room->id, DB::Tower().RoomStep.Get()));
    }
    return false;
}

bool Regular::wantsToBuild() const {
    // A step paid for before a restart waits for its decoration, whatever the gold.
    return buildAttempts < mostBuildAttempts && (AncientUtils::hasStepToChoose(BattleType::battle) ||
                                                 AncientUtils::isGoldEnough2BuildRoom(BattleType::battle));
}

void Regular::actAtHome() {
    game.wait(0.5);
    if (!GUIManager::popIsEmpty()) return;
    if (GameManager::canLevelUp() && tapIfThere("TopBar/starBtn")) return;
    if (live.lookIntoAnEntrance(LivePlay::Where::home)) {
        did("look into an entrance");
        return;
    }
    // While a side board's room is being built, the play button leads there: once a visit it goes, else it turns
    // to the main board's rooms.
    if (!isBuildingMainRoom()) {
        if (std::exchange(hasTravelled, true) || !tapIfThere("LayerHome/playBtn")) goBackToPlay();
        return;
    }
    if (wantsToBuild() && tapIfThere("LayerHome/taskBtn")) {
        ++buildAttempts;
        return;
    }
    if (!goBackToPlay()) did("wait at home");
}

bool Regular::actOnBoard(GBattle& battle) {
    const BoardSense board(battle);
    if (GameManager::canLevelUp() && tapIfThere("TopBar/starBtn")) return true;
    if (serve(battle)) return true;
    if (battle.isMain() && !isLeaving && live.lookIntoAnEntrance(LivePlay::Where::mainBoard))
        return did("look into the board's tasks");
    if (battle.isMain() && (wantsToBuild() || std::exchange(goesHomeFirst, false)) && tapIfThere("backBtn"))
        return true;
    if (const auto best = board.bestMove()) {
        move(*best);
        return true;
    }
    // A tower floor is left only when its clock runs out: the back key there gives the climb up.
    if (makeRoom(battle, board) || produce(battle, board)) return true;
    return !isTowerFloor(battle) &&
           (buyBackAGenerator(battle, board) || sendAwayHopeless(battle, board) || travel(battle, board));
}

bool Regular::isTowerFloor(const GBattle& battle) {
    const Ref<TowerBattlePanel> floor = TowerBattlePanel::ins();
    return floor && floor->board().get() == &battle;
}

bool Regular::serve(GBattle& battle) {
    for (const auto& card : battle.orderManager()->orders.values()) {
        const Ref<Order> order = card.as<Order>();
        if (!order || !order->canSubmit || order->isBusy() || !order->goBtn->node()->isActiveInHierarchy()) continue;
        const Ref<Node> button = order->goBtn->node();
        const Reach reach = reachOnStrip(button);
        if (reach == Reach::covered) continue;
        did(fmt::format("serve order {}", order->data->id));
        if (reach == Reach::scrolled) return true;
        // The strip may still be gliding from the last drag, and a tap where the button was may land on the
        // paid card beside it: the tap waits for the button to come to rest, and is not made when a dialog comes.
        if (!player.tapIfStill(button)) return true;
        servedOrder = order->data->id;
        ordersServed += !order || order->isBusy();
        buildAttempts = idleWaits = 0;
        game.wait(1.5);
        return true;
    }
    return false;
}

// The strip scrolls a card into the middle. One that is there already has something over it for now; a drag of no
// length would be a tap on whatever that is.
Regular::Reach Regular::reachOnStrip(const Ref<Node>& button) {
    if (player.canTap(button)) return Reach::inReach;
    constexpr float middle = 60;
    const Vec2 place = middleOf(button);
    if (std::abs(place.x) < middle) return Reach::covered;
    const float way = std::clamp(place.x, -300.f, 300.f);
    player.drag({way / 2, place.y}, {-way / 2, place.y}, 0.5);
    return Reach::scrolled;
}

// A line that the board no longer makes, as a stray tap sold its generator, is made again by buying the generator
// back from the store, with the gems that play has earned: the store's button on the top bar, and in the store its
// page of sold generators.
bool Regular::buyBackAGenerator(GBattle& battle, const BoardSense& board) {
    if (!battle.isMain() || buyBackTries >= mostBuyBackTries) return false;
    const std::set<int> lines = board.linesNotMade();
    if (lines.empty()) return false;
    const std::vector<int> sold = DB::Repo().RecordDatas.valueOr(battle.battleType());
    for (auto id = sold.rbegin(); id != sold.rend(); ++id) {
        const cfbt_product* cfg = DataCfg::GetProduct(*id);
        if (!cfg || StoreRepoManager::price(*cfg) > DB::User().getItem(MyItemType::Gems) ||
            !BoardSense::wouldMakeAnyOf(*cfg, lines, battle.battleType()))
            continue;
        if (!tapIfThere("TopBar/storeBtn")) return false;
        ++buyBackTries;
        generatorToBuyBack = *id;
        storeSteps = 0;
        return did(fmt::format("open the store to buy back generator {}", *id));
    }
    return false;
}

// The store's trading tab, its page of sold generators, and the row of the one wanted, which the page lists newest
// first.
bool Regular::buyBackInStore(const Ref<Node>& panel) {
    constexpr int mostStoreSteps = 4;
    const int wanted = generatorToBuyBack;
    const auto giveUp = [this] {
        generatorToBuyBack = 0;
        return false;
    };
    if (wanted == 0 || ++storeSteps > mostStoreSteps) return giveUp();
    const Ref<Node> page = panel->findBelow("_storeRepo");
    if (!page || !page->isActiveInHierarchy()) {
        const Ref<Node> trading = panel->findBelow("storeRepoAndExchange");
        const bool isTrading = trading && trading->isActiveInHierarchy();
        const Ref<Node> tab = panel->findBelow(isTrading ? "_toggleRepo" : "exchangeToggle");
        if (!tab || !player.canTap(tab)) return giveUp();
        player.tap(middleOf(tab));
        game.wait(1);
        return did(isTrading ? "turn to the sold generators" : "turn to the store's trading");
    }
    giveUp();
    std::vector<Ref<StoreRepoItem>> rows = page->getAllInChildren<StoreRepoItem>();
    std::erase_if(rows, [](const Ref<StoreRepoItem>& row) { return !row->node()->isActiveInHierarchy(); });
    const std::vector<int> sold = DB::Repo().RecordDatas.valueOr(GBattle::ActiveBattle()->battleType());
    const auto newest = std::ranges::find(sold.rbegin(), sold.rend(), wanted);
    const auto row = static_cast<size_t>(std::distance(sold.rbegin(), newest));
    if (newest == sold.rend() || row >= rows.size()) return false;
    const Ref<Node> buy = rows[row]->node()->findBelow("_buttonBuy");
    if (!buy || !player.tapIfStill(buy)) return false;
    game.wait(1.5);
    // Only the tries that bought nothing count: stray taps may sell the same generator again and again.
    const std::vector<int> left = DB::Repo().RecordDatas.valueOr(GBattle::ActiveBattle()->battleType());
    if (std::ranges::count(left, wanted) < std::ranges::count(sold, wanted)) --buyBackTries;
    return did(fmt::format("buy back generator {}", wanted));
}

// A customer who waits for a line that the board no longer makes, as its generator was sold, is sent away for an
// ad: the wave on the card opens the farewell, and its free button plays the ad. Without an ad to watch the customer
// stays, as gems are not spent.
bool Regular::sendAwayHopeless(GBattle& battle, const BoardSense& board) {
    for (const int id : board.hopelessOrders()) {
        const Ref<OrderBase>* card = battle.orderManager()->orders.find(id);
        const Ref<Order> order = card ? card->as<Order>() : nullptr;
        if (!order || order->isBusy() || !order->orderLeave || farewellsRefused.contains(id)) continue;
        const OrderLeave& farewell = *order->orderLeave;
        const Ref<Node> wave = farewell.openBtn()->node();
        if (!wave->isActiveInHierarchy()) continue;
        if (!farewell.isOpen()) {
            const Reach reach = reachOnStrip(wave);
            if (reach == Reach::covered) continue;
            if (reach == Reach::inReach) player.tap(middleOf(wave));
            game.wait(0.5);
            return did(fmt::format("wave order {} goodbye", id));
        }
        const Ref<Node> ad = farewell.node()->findBelow("adBtn");
        if (ad && ad->isActiveInHierarchy() && player.canTap(ad)) {
            player.tap(middleOf(ad));
            idleWaits = 0;
            game.wait(1);
            return did(fmt::format("send order {} away for an ad", id));
        }
        farewellsRefused.insert(id);
        if (player.canTap(wave)) player.tap(middleOf(wave));
        return did(fmt::format("keep order {}, with no ad to watch", id));
    }
    return false;
}

bool Regular::makeRoom(GBattle& battle, const BoardSense& board) {
    const bool hasEnergy = DB::User().getItem(battle.useEnergyType()) > 0;
    if (const auto pickUp = board.pickUp(!hasEnergy || board.freeTiles() < roomToBreathe); pickUp && repeats < 3) {
        use(pickUp);
        return true;
    }
    const bool canBag = player.sees("bagBtn") && battle.productManager()->canPutBag(BagType::Common);
    const bool waitsToUnpack = board.chestToEmpty() || !battle.desk().products().empty();
    const bool isCramped = board.freeTiles() < leastFreeTiles || (board.freeTiles() < roomToUnpack && waitsToUnpack);
    const auto spare = isCramped ? board.spareItem(!canBag) : nullptr;
    if (!spare) return false;
    if (canBag) {
        player.drag(placeOf(spare), player.pointOf("bagBtn"));
        itemsBagged += spare && spare->place() == ProductPutState::Bag;
        return did("bag an item");
    }
    if (!select(spare)) return true;
    if (!tapIfThere("operate/sell")) return did("try to sell");
    // The tile is kept for an undo until something else is selected.
    if (const auto other = BoardSense(battle).spareItem(true)) select(other);
    return true;
}

bool Regular::produce(GBattle& battle, const BoardSense& board) {
    if (board.freeTiles() == 0) return false;
    if (const auto chest = board.chestToUnlock(); chest && chest != triedChest) {
        triedChest = chest;
        if (!select(chest)) return true;
        return tapIfThere("operate/unlockBox") || did("try to unlock a chest");
    }
    // A generator bought back waits on the desk, where it makes nothing yet, and takes the last free tile.
    const auto& desk = battle.desk().products();
    const bool deskHoldsAGenerator =
        std::ranges::any_of(desk, [](const auto& item) { return !item->cfg()->creatorIDs.empty(); });
    if ((board.freeTiles() >= roomToUnpack || deskHoldsAGenerator) && !desk.empty() && tapIfThere("desk/btn"))
        return true;
    if (board.freeTiles() > roomToBreathe && !hasUnpacked &&
        !battle.productManager()->getBagsProducts().common.empty()) {
        hasUnpacked = true;
        if (tapIfThere("bagBtn")) return true;
    }
    const bool hasEnergy =
        DB::User().getItem(battle.useEnergyType()) > 0 || DB::User().isEnergeInfinite(battle.useEnergyType());
    BoardSense::Item source = board.freeTiles() >= roomToUnpack ? board.chestToEmpty() : nullptr;
    // The tower's generators take no energy.
    const BoardSense::Item generator = board.usefulGenerator();
    if (!source && generator && (hasEnergy || generator->creators().front()->cfg->clickCostEnergy == 0))
        source = generator;
    if (!source) return false;
    use(source);
    return true;
}

// Once a visit, when the main board has nothing more to offer, it goes through the door; and back when done there.
bool Regular::travel(GBattle& battle, const BoardSense& board) {
    if (!battle.isMain()) {
        ++sideBoardsEntered;
        return leaveSideBoard(battle);
    }
    const auto door = board.door();
    if (!door || std::exchange(hasTravelled, true)) return false;
    use(door);
    game.wait(2);
    return true;
}

void Regular::move(const BoardSense::Move& move) {
    did(fmt::format("drag {} #{} onto {}", move.from->id(), move.from->entityId(), move.onto->id()));
    const bool isMerge = move.from->id() == move.onto->id();
    player.drag(placeOf(move.from), placeOf(move.onto));
    merges += isMerge && (!move.from || move.from->isDestroyed());
    idleWaits = 0;
}

bool Regular::select(const BoardSense::Item& item) {
    if (touchBesideWhatCovers(item)) return false;
    if (!GBattle::ActiveBattle()->mapManager()->isChooseProduct(*item)) player.tap(placeOf(item));
    return true;
}

// A panel that a stray tap opened over the board, such as an order's offer to send its guest away, may lie on the
// item; a tap there would press the panel's button. A touch on some other item closes the panel instead.
bool Regular::touchBesideWhatCovers(const BoardSense::Item& item) {
    // The board takes its own touches, so a tap on an item finds no control there, or one of the board's own.
    const auto isReachable = [](const BoardSense::Item& each) {
        if (!each || !each->tile()) return false;
        const Ref<Node> hit = Input::hitTest(placeOf(each));
        const Ref<Node> board = each->tile()->node()->parent();
        return !hit || (board && hit->isInside(board));
    };
    if (!item || !item->tile() || isReachable(item)) return false;
    did("touch beside what lies over the board");
    for (const auto& other : GBattle::ActiveBattle()->productManager()->products()) {
        if (other->isDestroyed() || !other->cfg()->creatorIDs.empty() || !other->cfg()->itemReward.empty()) continue;
        if (isReachable(other)) {
            player.tap(placeOf(other));
            return true;
        }
    }
    player.back();
    return true;
}

void Regular::use(const BoardSense::Item& item) {
    if (touchBesideWhatCovers(item)) return;
    did(fmt::format("tap {} #{} with {} energy", item->id(), item->entityId(),
                    DB::User().getItem(GBattle::ActiveBattle()->useEnergyType())));
    tappedItem = item->entityId();
    select(item);
    // Nothing may have come over the board with the first tap. A tower floor is itself a pop, and lies over any that
    // opened before it, such as one that a level-up brought just as a guide started the climb.
    const auto pops = GUIManager::popLayers();
    const bool isClear =
        pops.empty() || (isTowerFloor(*item->battle) && pops.back()->className() == "TowerBattlePanel");
    if (item && item->tile() && isClear) player.tap(placeOf(item));
    idleWaits = 0;
}

bool Regular::tapIfThere(std::string_view path) {
    const Ref<Node> node = player.find(path);
    if (!player.canTap(node) || (node->get<Selectable>() && !node->get<Selectable>()->isInteractable())) return false;
    player.tap(middleOf(node));
    return did(fmt::format("tap {}", path));
}

bool Regular::tapAnyButtonIn(const Ref<Node>& node, std::string_view name) {
    auto buttons = node->getAllInChildren<Button>();
    std::erase_if(buttons, [&](const Ref<Button>& button) {
        return !button->isInteractable() || !button->node()->name().starts_with(name) || !player.canTap(button->node());
    });
    if (!buttons.empty()) player.tap(middleOf(whim.pick(buttons)->node()));
    return !buttons.empty();
}
