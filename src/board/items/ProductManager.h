#pragma once

#include <map>
#include <memory>
#include <vector>

#include "board/items/Product.h"
#include "board/live/BattleManagerBase.h"
#include "enums/BagType.h"
#include "platform/core/OrderedMap.h"

class OrderNeedProduct;

// The registry of a board's items: it creates and removes them, and hands them in for orders and tasks.
class ProductManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;
    using Products = std::vector<Ref<Product>>;
    using Record = std::shared_ptr<ProductData>;

    // How long an item flies to its order.
    static constexpr float handInSeconds = 0.65f;

    struct Bags {
        Products common;
        Products creators;
    };

    // Every item in any place, oldest first. It is a copy, so the walk may create and destroy items.
    Products products() const;
    // The same without those that are being consumed, and only those that pass the test.
    Products productsWhere(const std::function<bool(const Product&)>& test) const;

    // Each of these gives nothing when the item cannot be made.

    // From a record that has been an item before. Only one restored at the board's start catches up the time away.
    Ref<Product> createRecover(const Record& data, const Ref<MapTile>& tile, bool isBoardStart);
    Ref<Product> createOriginalBydata(const Record& data, const Ref<MapTile>& tile);
    Ref<Product> createOriginalRecover(int id, const Ref<MapTile>& tile, ProductState state, ProductPutState place);
    Ref<Product> createOriginalMap(int id, const Ref<MapTile>& tile, ProductState state = ProductState::Open,
                                   ProductIntoTileType type = ProductIntoTileType::None, Vec2 from = {0, 0});
    // On a full board the item goes to the desk instead, and nothing is returned.
    Ref<Product> createOriginalMapOnEmptyTile(int id);
    static Record GetProductData(int id, ProductState state, ProductPutState place);
    // Without `needRecycle` the item's view stays until its `destroy`.
    void removeProduct(Product& product, bool needRecycle);

    bool canPutBag(BagType kind);
    // What the bags have no room for is moved out to the map or the desk.
    Bags getBagsProducts();
    Products getBagReissueProducts() const;

    // These four see the open items on the map and in the bag.

    // For each line, the id of each of its generators.
    OrderedMap<int, std::vector<int>> GroupCreatorsByProductLine() const;
    // The generators in the line of that item.
    int GetCurrentLineProductCount(int id) const;
    int GetProductCount(int id) const;
    Ref<Product> GetProduct(int id) const;

    void refreshOrderTags();
    // Takes an item for each id, or none at all when one is missing. Each flies to the next slot listed for its id,
    // and `endCall` runs when they have arrived.
    bool removeOrderProducts(std::vector<int> ids, OrderedMap<int, std::vector<Ref<Node>>> slots, Callback<> endCall);
    // Flies an item to each cell that the map has one for, and returns those cells. `endCall` runs when they have
    // arrived and are gone from the board.
    std::vector<Ref<OrderNeedProduct>> removeOrderProductsByStep(std::vector<Ref<OrderNeedProduct>> needs,
                                                                 Callback<> endCall);
    // Takes up to that many. True when there were enough.
    bool removeTaskEventProducts(int id, int count);

    // Opens the boxes that the player's level has reached, and sees to it that the board has its one door.
    bool tryUnlockLvProduct();
    // Brings the board's shared bag and desk items in line with the save, which a side board may have changed.
    void checkCommonData();
    // Whether the item travels with the player from board to board: one of no board's own, in the bag or on the desk.
    static bool isShared(const Product& product);

private:
    Ref<Product> create(const Record& data, const Ref<MapTile>& tile, bool isRecover);
    void openLinesOf(const Product& generator);
    void sendToDesk(int id);
    Products ownedProducts() const;
    Products readyProducts() const;
    void flyAway(Product& product, Vec2 target, Callback<> onArrived);
    void addDoor();

    int EntityId = 0;
    std::map<int, Ref<Product>> productsDic;
};
