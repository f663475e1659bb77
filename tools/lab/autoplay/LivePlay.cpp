#include "lab/autoplay/LivePlay.h"

#include "lab/play/Stage.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/BasePop.h"

namespace {

// The entrances of the home screen and of the main board, each looked into once a visit. Those of the live features'
// screens wait for the next visit once the visit's share of deeds is spent; the tower's climb and the board's tasks,
// event and quest do not.
struct Entrance {
    const char* path;
    bool waitsForItsShare;
};
constexpr std::array homeEntrances{Entrance{"LayerHome/TimePass", true},
                                   Entrance{"LayerHome/GoldPass", true},
                                   Entrance{"LayerHome/WishingEntranceButton", true},
                                   Entrance{"LayerHome/ActivityEntrance", true},
                                   Entrance{"LayerHome/mailBtn", true},
                                   Entrance{"LayerHome/TowerStartButton", false}};
constexpr std::array boardEntrances{Entrance{"dailyTask/btn", false}, Entrance{"dailyEvent/normalBtn", false},
                                    Entrance{"dailyEvent/specialBtn", false}, Entrance{"creatorGet/btn", false}};

// The screens of the live features, which are answered here rather than closed at once.
const std::set<std::string_view> liveScreens{"PassPop",
                                             "BattlePassPop",
                                             "WishingPassPop",
                                             "WishingPop",
                                             "WishChoosePop",
                                             "ActivityEntrancePop",
                                             "BingoActivityPanel",
                                             "CollectExchangePanel",
                                             "CollectExchangeConfirmPop",
                                             "CollectLotteryPanel",
                                             "SlotPanel",
                                             "DailyTaskDialog",
                                             "DailyEventPanel",
                                             "CreatorGetPanel",
                                             "EmailPanel",
                                             "EmailDetailsPop",
                                             "CollectRankingActivityDialog",
                                             "StarRankingActivityDialog",
                                             "RankTowerPanel"};

// The words of the buttons that cost no money: claims, free spins, refreshes and draws, ads, a wish with coins and an
// exchange with tokens that the player holds. Buttons that show a price in gems carry no words.
const std::set<std::string_view> freeWords{"Claim",
                                           "DailyEventClaimPrize",
                                           "DailyTaskClaim",
                                           "Collect",
                                           "Free",
                                           "Lottery_Free",
                                           "Lottery_Ad",
                                           "Bingo_Ad",
                                           "Slot_FreeSpin",
                                           "Slot_Spin",
                                           "Wish_Choose",
                                           "Wish_Make",
                                           "Chance_Confirm",
                                           "WishChoose_Confirm",
                                           "Chance_RefreshFree"};

// The offers' dialogs, and the buttons in them that take an entry or collect what a taken one pays.
const std::set<std::string_view> offerScreens{
    "GiftPop",       "GiftPopChoose",    "GiftPopOneOutOfThree", "GiftPopThreeAndOne", "GiftIntegrationPop",
    "GiftBranchPop", "CreatorGiftPanel", "WeeklyCardPanel",      "GoldPigPop"};
const std::set<std::string_view> takeButtons{"buyBtn",         "_buttonBuy", "buyButton",
                                             "_buttonReceive", "claimBtn",   "_buttonActivate"};

// How often one screen is answered before it is closed: its claims are few.
constexpr int mostTapsOnAScreen = 24;
// The live features take no more of a visit than this, so that the board and the rooms go on as before.
constexpr int mostDeedsInAVisit = 60;

std::string wordsOf(const Ref<Node>& button) {
    for (const Ref<Text>& text : button->getAllInChildren<Text>()) {
        if (!text->key().empty()) return text->key();
    }
    return {};
}

}  // namespace

void LivePlay::beginVisit() {
    entrancesSeen.clear();
    deedsThisVisit = 0;
}

bool LivePlay::lookIntoAnEntrance(Where where) {
    const std::span<const Entrance> entrances =
        where == Where::home ? std::span<const Entrance>(homeEntrances) : std::span<const Entrance>(boardEntrances);
    for (const auto& [path, waitsForItsShare] : entrances) {
        if (waitsForItsShare && deedsThisVisit > mostDeedsInAVisit) continue;
        if (entrancesSeen.contains(std::string(path))) continue;
        entrancesSeen.insert(std::string(path));
        const Ref<Node> node = player.find(path);
        if (!node || !player.canTap(node)) continue;
        if (const auto control = node->get<Selectable>(); control && !control->isInteractable()) continue;
        player.tap(node->canvasRect().center());
        game.wait(1);
        return true;
    }
    return false;
}

bool LivePlay::answer(BasePop& pop, std::string& deed) {
    const std::string name(pop.className());
    const bool isOffer = takesOffers && offerScreens.contains(name);
    if ((!liveScreens.contains(name) && !isOffer) || ++deedsThisVisit > mostDeedsInAVisit) return false;
    const Ref<Node> panel = pop.node();
    if (std::exchange(answeredPanel, panel) != panel) {
        taps = 0;
        tappedThere.clear();
    }
    if (++taps > mostTapsOnAScreen) {
        player.back();
        deed = "leave " + name;
        return true;
    }
    if (name == "WishChoosePop" && chooseAWish(panel, deed)) return true;
    if (isOffer && takeAnOffer(panel, deed)) return true;
    if (tapFreeButton(panel, deed)) return true;
    // A draw paid with the clovers held; the button carries their count rather than words.
    if (name == "CollectLotteryPanel" && tapTokenDraw(panel, deed)) return true;
    // Lists lead to the features and the letters.
    if (name == "ActivityEntrancePop" && tapOneOf(panel, "ActivityEntranceItem", deed)) return true;
    if (name == "EmailPanel" && tapOneOf(panel, "UIEmailItem", deed)) return true;
    if (name == "BingoActivityPanel" && tapOneOf(panel, "UIBingoItem", deed)) return true;
    if (name == "CollectExchangePanel" && tapOneOf(panel, "UICollectExchangeItem", deed)) return true;
    player.back();
    deed = "close " + name;
    return true;
}

bool LivePlay::tapFreeButton(const Ref<Node>& panel, std::string& deed) {
    std::vector<Ref<Button>> buttons = panel->getAllInChildren<Button>();
    std::erase_if(buttons, [&](const Ref<Button>& button) {
        return !button->isInteractable() || !freeWords.contains(wordsOf(button->node())) ||
               !player.canTap(button->node());
    });
    if (buttons.empty()) return false;
    const Ref<Button> button = buttons.front();
    deed = fmt::format("tap {} in {}", wordsOf(button->node()), panel->name());
    if (player.tapIfStill(button->node())) game.wait(1);
    return true;
}

bool LivePlay::tapTokenDraw(const Ref<Node>& panel, std::string& deed) {
    const Ref<Node> button = panel->findBelow("_consumeItemBtn");
    const Ref<Button> control = button ? button->get<Button>() : nullptr;
    if (!control || !control->isInteractable() || !player.canTap(button)) return false;
    deed = "tap the token draw in " + panel->name();
    if (player.tapIfStill(button)) game.wait(1);
    return true;
}

// Taps a button that takes an entry, or else one of the dialog's items (the one-of-three and three-and-one gifts),
// each once.
bool LivePlay::takeAnOffer(const Ref<Node>& panel, std::string& deed) {
    std::vector<Ref<Selectable>> controls = panel->getAllInChildren<Selectable>();
    std::erase_if(controls, [&](const Ref<Selectable>& control) {
        const std::string name(control->node()->name());
        const bool isClose = name.find("lose") != std::string::npos || name.find("ack") != std::string::npos;
        return isClose || !control->isInteractable() || tappedThere.contains(control->node().get()) ||
               !player.canTap(control->node());
    });
    const auto named = std::ranges::find_if(
        controls, [](const Ref<Selectable>& control) { return takeButtons.contains(control->node()->name()); });
    if (named == controls.end() && !panel->name().starts_with("GiftPop")) return false;
    if (controls.empty()) return false;
    const Ref<Node> button = named != controls.end() ? (*named)->node() : controls.front()->node();
    tappedThere.insert(button.get());
    deed = fmt::format("take {} in {}", button->name(), panel->name());
    player.tap(button->canvasRect().center());
    game.wait(1);
    return true;
}

// The wishes are picked until every slot is filled, each once, and only those that the pool's level opens: a padlock
// shows on the others, whose tap only says so. Once the slots are full, the confirmation is a free button.
bool LivePlay::chooseAWish(const Ref<Node>& panel, std::string& deed) {
    const Ref<Node> confirm = panel->findBelow("_chooseConfirmBtn");
    const Ref<Button> control = confirm ? confirm->get<Button>() : nullptr;
    if (!control || control->isInteractable()) return false;
    const auto isOpen = [](const Node& cell) {
        const Ref<Node> lock = cell.findBelow("lock");
        return !lock || !lock->isActiveInHierarchy();
    };
    return tapOneOf(panel, "UIWishChooseRewardItem", deed, isOpen);
}

// Taps an item of that class which it has not tapped on this screen yet and that the player wants: its own button, or
// the first in it.
bool LivePlay::tapOneOf(const Ref<Node>& panel, std::string_view className, std::string& deed,
                        const std::function<bool(const Node&)>& wanted) {
    std::vector<std::pair<const Node*, Ref<Node>>> items;
    for (const Ref<Component>& component : panel->getAllInChildren<Component>()) {
        if (component->className() != className || tappedThere.contains(component->node().get())) continue;
        if (wanted && !wanted(*component->node())) continue;
        for (const Ref<Selectable>& control : component->node()->getAllInChildren<Selectable>()) {
            if (!control->isInteractable() || !player.canTap(control->node())) continue;
            items.emplace_back(component->node().get(), control->node());
            break;
        }
    }
    if (items.empty()) return false;
    const auto& [owner, item] = items.at(whim.range(0, static_cast<int>(items.size())));
    tappedThere.insert(owner);
    deed = fmt::format("open a {} in {}", className, panel->name());
    player.tap(item->canvasRect().center());
    game.wait(1);
    return true;
}
