#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "config/TableList.h"
#include "platform/core/OrderedMap.h"

enum class BattleType : int;
enum class EmailRewardActivityType : int;
enum class IapGiftType : int;
enum class MyItemType : int;

#define DECLARE_ROW(Row, ...) struct Row;
CONFIG_TABLES(DECLARE_ROW, DECLARE_ROW)
#undef DECLARE_ROW
struct cfbt_product;

// Holds the design tables. They are listed in TableList.h, and their rows are in rows/.
//
//   const cfbt_reward* reward = DataCfg::cfbt_rewards().find(id);   // null when there is none; `at` throws
//   for (const cfbt_map& row : DataCfg::cfbt_maps()) ...
//
// Tables keep the order of their files, one that failed to load is empty, and a row stays put for the whole run.
class DataCfg {
public:
#define KEYED(Row, table, Key) static const OrderedMap<Key, Row>& table();
#define LIST(Row, table) static const std::vector<Row>& table();
    CONFIG_TABLES(KEYED, LIST)
#undef KEYED
#undef LIST

    // Which of a board's own rows replace the common ones while it is played.
    struct BoardRows {
        bool products = false;
        bool creators = false;
        bool isGoldBlack = false;
        bool isTower = false;
    };
    // Those of the board being played; none when there is none. App installs it at start-up.
    static std::function<BoardRows()>& activeBoardRows();

    static void Init();
    // Follows `Init` once the save is there: the main board's items and the overrides.
    static void DBLaterInit();
    // Reads one table anew, if it has been read. The rows that were handed out stay valid.
    static void reload(std::string_view table);
    // Rises whenever tables are loaded, for those who keep something derived from them.
    static int revision();

    // The items of every board whose table has been read so far.
    static const OrderedMap<int, cfbt_product>& cfbt_products();
    static void addBattleProductsData(BattleType battleType);
    // An item as the active board knows it, read from its own board's table if need be. For an unknown id the
    // answer is the gold item with `hasDefault`, and null without.
    static const cfbt_product* GetProduct(int productId, bool hasDefault = false, bool logError = true);

    // A generator as the active board knows it, or null.
    static const cfbt_productCreator* GetProductCreator(int creatorId);
    // Every generator, followed by the overrides of that kind of board.
    static std::vector<const cfbt_productCreator*> GetProductCreatorAll(bool isGoldBlack, bool isTower);

private:
    static void reloadProducts();
};
