#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

enum class BattleType;
class GBattle;
class Product;
struct cfbt_product;

// What a sensible player makes of a board at a glance. It only looks.
class BoardSense {
public:
    using Item = Ref<Product>;
    struct Move {
        Item from, onto;
    };

    explicit BoardSense(GBattle& battle);

    int freeTiles() const { return free; }
    // A merge that no waiting order would regret, a tool for a block, or a material for a generator.
    std::optional<Move> bestMove() const;
    // A pick-up that will not grow any more, or any at all when `greedy`.
    Item pickUp(bool greedy) const;
    Item chestToUnlock() const;
    Item chestToEmpty() const;
    // A charged generator for the order that is nearest to being served.
    Item usefulGenerator() const { return generator; }
    // What would be missed least.
    Item spareItem(bool mustSell) const;
    Item door() const;
    // The lines that orders wait for and that nothing on the board, in its bag or on its desk makes any more, as
    // their generators were sold; and the orders that wait for them, which no merge or tap brings nearer.
    std::set<int> linesNotMade() const;
    std::vector<int> hopelessOrders() const;
    // The free tiles, and each order with what it lacks by line, for a player who finds nothing to do.
    std::string describe() const;
    // Whether that generator, bought back, would make one of the lines.
    static bool wouldMakeAnyOf(const cfbt_product& generator, const std::set<int>& lines, BattleType board);

private:
    std::optional<Move> wildcardMove() const;
    Item firstOpen(const auto& test) const;
    bool isWantedAsItIs(int id, int taken) const;
    bool leadsToChosenOrder(const Product& item) const;
    bool maySpend(const Product& item, int taken) const;
    // By line, how many first-level items it takes to complete the order.
    std::map<int, int> shortfall(std::vector<int> products) const;
    Item generatorFor(int line) const;
    std::set<int> linesNotMade(const std::vector<int>& products) const;
    void chooseOrder();

    GBattle& battle;
    std::vector<Item> onMap;
    std::map<int, int> openCount;
    std::map<int, int> wantedCount;
    int free = 0;
    // The order that it works on, and a generator that brings that nearer.
    std::vector<int> chosenOrder;
    Item generator;
};
