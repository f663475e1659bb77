#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/items/ButtonType.h"
#include "board/live/BattleEntityBase.h"
#include "enums/ProductPropType.h"
#include "enums/ProductPutState.h"
#include "enums/ProductState.h"
#include "platform/animation/Tween.h"

class MapTile;
class ProductCreator;
class ProductMoveTrigger;
class ViewProduct;
struct ProductData;
struct cfbt_product;
struct cfbt_productGoldBlack;
enum class MyItemType : int;
template <class Entity, NamedEnum EnumState>
class StateMachine;

// How an item reaches its tile: at once, sliding or in an arc.
enum class ProductIntoTileType { None, Move, Jump };

// One item of a board, wherever it lies. Create and remove items through the board's `ProductManager`.
class Product : public BattleEntityBase {
public:
    Product();
    ~Product() override;

    // Nothing when the record names no known item, or the item cannot be set up.
    static Ref<Product> create(int entityId, const Ref<GBattle>& battle, std::shared_ptr<ProductData> data,
                               const Ref<MapTile>& tile, bool isRecover);
    virtual void destroy();
    // Becomes another item where it stands, or on the tile given. An unknown id changes nothing.
    void changeToOther(int id, const Ref<MapTile>& tileOther = nullptr);
    void changeState(ProductState newState);

    int id() const;
    ProductState state() const;
    ProductPutState place() const;
    bool isOpenOnMap() const { return state() == ProductState::Open && place() == ProductPutState::Map; }
    bool isBubble() const;
    bool isLastOfLine() const { return inLine.selfPercent == 1; }
    ProductPropType getPropType() const;
    // In world units.
    Vec2 position() const;
    void setPos(Vec2 position) const;

    virtual bool canDrag() const;
    virtual bool canMerge() const;
    virtual bool canRecommend() const { return true; }
    virtual bool canDestroyBlock(const Product& /*other*/) const { return false; }
    virtual bool tryDestroyBlock(Product& /*other*/) { return false; }
    virtual int getBlockType() const { return 0; }
    virtual ButtonType getShowButtonType() const;
    // The seconds left of its bubble, or else of its generators' waits.
    float getRemainTime() const;

    // Taps.

    virtual void click();
    void choose();
    void unChoose();
    // Collects what the item is worth.
    virtual void itemsClickGot();

    // Tiles and places.

    void intoTile(const Ref<MapTile>& newTile, ProductIntoTileType type);
    void setTileParent(const Ref<MapTile>& newTile);
    void outTile();
    // Leaves its tile to move freely above the board.
    void startMove();
    void setProductIntoTileType(ProductIntoTileType type) { productIntoTileType = type; }
    // With `canAutoChanged`, a full bag sends the item to the map and a full map to the desk.
    bool changePutState(ProductPutState newPlace, bool canAutoChanged = false);
    // Parks the view out of sight: for good on this board, or until the bag shows it.
    void putFilterHide();
    void putToBagTmp();
    // Travels from the desk or the bag to the tile, which is its own from now on.
    void flyToTile(const Ref<MapTile>& newTile, bool fromBag);

    // Bubbles.

    float getBubbleRemainTime() const { return isBubble() ? cdRemainTime : 0; }
    void bubbleToOpen();
    void AdBubbleToOpen();
    void setCdPause(bool paused);
    // The callback is told the seconds left of the bubble or of the first generator, on each of their ticks.
    void setOnCdActoin(const Callback<float>& onTick);
    void clearOnCdAction() { setOnCdActoin(nullptr); }

    // Generators. Questions are put to the first one.

    struct Materials {
        std::vector<int> needs;
        std::vector<int> held;
    };

    bool hasCreator() const { return !makers.empty(); }
    void popProduct();
    void resetAdCount();
    // In gems.
    int getSpeedupCost() const;
    void creatorSpeedupTime(int seconds, const std::string& tag);
    void creatorSpeedupTimeMax(const std::string& tag);
    bool canAddMat(const Product& other) const;
    bool tryAddMat(Product& other);
    Materials getMats() const;
    void boxUnlock();
    bool isBoxLock() const;
    bool isBoxUnlocking() const;
    std::vector<int> getCanPopProduct(bool isOnlyCanOrderProduct) const;
    bool checkEnergyTag() const;
    bool checkBoxLockTag() const;

    const Ref<ViewProduct>& view() const { return itemView; }
    const Ref<ProductMoveTrigger>& trigger() const { return dragTrigger; }

    int entityId() const { return entity; }
    const cfbt_product* cfg() const { return row; }
    // The saved record itself.
    const std::shared_ptr<ProductData>& data() const { return saved; }
    const Ref<MapTile>& tile() const { return onTile; }
    // The tile to take when it next enters the map; without one, any free tile will do.
    const Ref<MapTile>& startTile() const { return nextTile; }
    void setStartTile(Ref<MapTile> next) { nextTile = std::move(next); }
    const std::vector<Ref<ProductCreator>>& creators() const { return makers; }
    ProductState preState() const { return lastState; }
    // It is being consumed or has been removed.
    bool isDestroyed() const { return destroyed; }
    void markDestroyed() { destroyed = true; }
    // It was restored as its board started, and has the time away to catch up.
    bool isRecover() const { return recovered; }
    // Whether the last change of place fell back to the desk, or to the map; asking forgets it.
    bool takeAutoOutToDesk() { return std::exchange(autoOutToDesk, false); }
    bool takeAutoOutToMap() { return std::exchange(autoOutToMap, false); }
    bool isGoldBlack() const { return goldBlack; }
    const cfbt_productGoldBlack* productGoldBlackCfg() const { return goldBlackRow; }

    // What two of it become (0 at the end of the line), and where it and that item stand in the line (1 is last).
    int mergeId() const { return inLine.mergeId; }
    int lineMaxLevel() const { return inLine.maxLevel; }
    float selfLinePercent() const { return inLine.selfPercent; }
    float mergeLinePercent() const { return inLine.mergePercent; }

protected:
    virtual void init();
    // Takes the item out of play, leaving its view for a flight that ends in `destroy`.
    void withdraw();
    // The view shows what was granted flying to the top bar, and the item goes as it lands.
    void flyToTopBar(MyItemType kind, int count);
    bool takesTaps() const;
    void markDirty() const;
    // At once, for a change that came with a payment or a grant, which are on the disk by the end of the frame.
    void saveBoard() const;

private:
    void offerMaxProductOrder();
    void openIfLastCobweb();
    void doubleClick();
    void collectForRanking(int count);
    void collectToTopBar(MyItemType kind, int count);
    bool canSell() const;
    ButtonType speedUpButton() const;

    void initPlaces();
    void changePutStateEnd();
    void playEntry();
    void land();
    void stopTravel();

    void initBubble();
    void stopBubble();
    void timePass(float seconds);
    void BubbleUpdate();
    void bubbleToOther();

    void initCreators();
    void removeCreators();

    struct Line {
        int mergeId = 0;
        int maxLevel = 0;
        float selfPercent = 0;
        float mergePercent = 0;
    };

    Ref<ViewProduct> FIELD_AS(itemView, "view");
    Ref<ProductMoveTrigger> FIELD_AS(dragTrigger, "trigger");
    // The height of the arc in which it jumps to its tile.
    float FIELD(JumpPower, 10);

    int entity = 0;
    const cfbt_product* row = nullptr;
    std::shared_ptr<ProductData> saved;
    Ref<MapTile> onTile;
    Ref<MapTile> nextTile;
    std::vector<Ref<ProductCreator>> makers;
    ProductState lastState = ProductState::Open;
    bool destroyed = false;
    bool recovered = false;
    bool autoOutToMap = false;
    bool autoOutToDesk = false;
    bool goldBlack = false;
    const cfbt_productGoldBlack* goldBlackRow = nullptr;
    Line inLine;

    std::unique_ptr<StateMachine<Product, ProductPutState>> fsmPut;
    ProductIntoTileType productIntoTileType = ProductIntoTileType::None;
    Tween travel;
    // Its grant is waiting for the server.
    bool isCollecting = false;

    int cdMax = 0;
    float cdRemainTime = 0;
    bool isCdPause = false;
    Callback<float> onBubbleCdAction;
};
