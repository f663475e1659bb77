#pragma once

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>

#include "lab/play/Player.h"
#include "platform/core/Random.h"

class BasePop;
class Stage;

// The live features as a player who never pays plays them: once a visit it looks into each entrance on the home
// screen and on the main board, and in a feature's screen it taps only what costs no money: claims, free spins and
// draws, wishes with the coins it has, exchanges with the tokens it has, and ads. A control that would take gems is
// never touched. Only when asked does it take the offers, whose entries cost no money here.
class LivePlay {
public:
    LivePlay(Stage& game, Player& player, Random& whim, bool takesOffers = false)
        : game(game), player(player), whim(whim), takesOffers(takesOffers) {}

    // Where the entrances are: on the home screen, or on the main board (its tasks, event and quest).
    enum class Where { home, mainBoard };

    void beginVisit();
    // With nothing over that place: taps one of its entrances not yet looked into in this visit. False when none is
    // left.
    bool lookIntoAnEntrance(Where where);
    // Answers a live feature's screen, and true; false when the screen is none of theirs.
    bool answer(BasePop& pop, std::string& deed);

private:
    bool tapFreeButton(const Ref<Node>& panel, std::string& deed);
    bool tapTokenDraw(const Ref<Node>& panel, std::string& deed);
    bool takeAnOffer(const Ref<Node>& panel, std::string& deed);
    bool chooseAWish(const Ref<Node>& panel, std::string& deed);
    bool tapOneOf(const Ref<Node>& panel, std::string_view className, std::string& deed,
                  const std::function<bool(const Node&)>& wanted = {});

    Stage& game;
    Player& player;
    Random& whim;
    const bool takesOffers;
    std::set<std::string> entrancesSeen;
    int deedsThisVisit = 0;
    // How often each screen that is open has been answered, so that one whose taps lead nowhere is left.
    Ref<Node> answeredPanel;
    int taps = 0;
    std::set<const Node*> tappedThere;
};
