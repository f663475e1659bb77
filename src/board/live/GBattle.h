#pragma once

#include <memory>
#include <vector>

#include "board/items/Desk.h"
#include "board/live/GBattleConfig.h"
#include "enums/BattleType.h"
#include "enums/MyItemType.h"
#include "enums/ProductState.h"
#include "platform/scene/Node.h"

class BattleBottomPanel;
class BattleDataSaveRobot;
class BattleGoldBlackManager;
class BattleManagerBase;
class BuildTipItem;
class CustomGrid;
class DailyEventContent;
class DailyEventManager;
class DeskContent;
class GoldPigProgressBar;
class GTimer;
class MapGenerateManager;
class MapManager;
class MapSearchManager;
class OrderGenerateManager;
class OrderManager;
class ProductIconPack;
class ProductManager;
class ProductMergeManager;
class ProductPropManager;
class ProductRecommendManager;
class ProductSearchManager;
class ProductTagManager;
class StoryManager;
class StoryRandomManager;
class ViewProductOperate;
struct cfbt_battleAreaGoldBlack;
struct cfbt_product;

// One live board, which owns its managers and timers. The main board lasts for the run and is only hidden while
// another is shown; a side board is destroyed when it is left.
class GBattle : public Component {
public:
    GBattle();
    ~GBattle() override;

    // The board that is shown. There is none before the first has opened and after `forceExit`.
    static Ref<GBattle> ActiveBattle();
    // Makes that board the active one again, as a pop that hosted a board of its own closes.
    static void setActiveBattle(const Ref<GBattle>& battle);
    // Its type, or the main board's while there is none.
    static BattleType activeType();
    // The template of a tower level's board, under "Battle/".
    static constexpr std::string_view towerBoardTemplate = "battleTower";
    // Opens a board. The one that is already active is returned as it is.
    static Ref<GBattle> init(BattleType battleType, const Ref<Node>& parentTrans, bool isNotChangeLayer = false);
    // Ends every board without writing anything more of it, for when the save has been replaced.
    static void discardAll();

    // Shows the kept main board again.
    void ReShow(bool checkCommon);
    // Saves and leaves the board, for the home screen or else for the main board.
    void exit(bool isBackHome);
    void setUseEnergyType();
    void forceExit(bool needSave);
    void hide();
    void setPause(bool paused) { timerStopped = paused; }
    bool isMain() const { return type == BattleType::battle; }
    // The build tip stands in front of the orders.
    bool showsBuildTip() const;
    // The button of the build tip, while it shows.
    Ref<Node> buildTipButton() const;

    Ref<Node> getProductObject(const cfbt_product& cfg, bool isGoldBlackCard) const;
    void GoldPigProgressShow(int amount) const;

    // For the developer panel.
    void AddProdut(int id, ProductState state) const;
    void DelProdut() const;
    int GetChooseProductID() const;

    void onDestroy() override;

    // What kind of board it is.
    BattleType battleType() const { return type; }
    BattlePropertyType battlePropertyType() const { return propertyType; }
    bool isGoldBlack() const { return propertyType == BattlePropertyType::GoldBlack; }
    bool isTower() const { return propertyType == BattlePropertyType::Tower; }
    // A time board that was opened again; only the analytics tell it.
    bool isReopen() const { return reopened; }
    // The energy that its generators spend.
    MyItemType useEnergyType() const { return energyType; }
    const GBattleConfig& config() const { return rules; }
    // The gold-black row of a gold-black board, and else nothing.
    const cfbt_battleAreaGoldBlack* battleAreaGoldBlackCfg() const { return goldBlackRow; }
    // The generators picked for a new gold-black map, and those that a tower board has opened.
    const std::vector<int>& goldBlackNewMapCreaterIds() const { return newMapCreators; }
    void addNewMapCreater(int id);

    // How many seconds the board had been away when it started.
    int offDeltaTime() const { return awaySeconds; }
    bool isPause() const { return timerStopped; }
    // Off, the bag takes items however full it is.
    bool isCheckCanPutBag() const { return checksBagRoom; }
    void setCheckCanPutBag(bool checks) { checksBagRoom = checks; }

    // The first stands still while the board is paused.
    GTimer& gTimer() const { return *timer; }
    GTimer& gTimerNoPause() const { return *timerNoPause; }
    ProductIconPack* productIconPack() const { return iconPack.get(); }

    // The parts of the board's template. Hiding the board hides `rootTrans`; the views of items that lie in the bag,
    // and of those that are not for this kind of board, are kept under `bagHideTrans` and `filterHideTrans`.
    const Ref<Node>& rootTrans() const { return root; }
    const Ref<CustomGrid>& orderGrid() const { return orderCards; }
    const Ref<Node>& bagHideTrans() const { return bagHide; }
    const Ref<Node>& filterHideTrans() const { return filterHide; }
    const Ref<DeskContent>& deskContent() const { return deskPile; }
    const Ref<BattleBottomPanel>& battleBottomPanel() const { return bottomPanel; }
    const Ref<ViewProductOperate>& viewProductOperate() const { return operatePanel; }
    const OptionalRef<BuildTipItem>& buildTipItem() const { return buildTip; }
    const OptionalRef<DailyEventContent>& dailyEventContent() const { return dailyEventCard; }

    // The earned items that wait ahead of the orders.
    Desk& desk() { return deskQueue; }
    const Desk& desk() const { return deskQueue; }

    // The board's managers, made as it starts and kept until it is destroyed.
    const Ref<MapManager>& mapManager() const { return parts.mapManager; }
    const Ref<MapGenerateManager>& mapGenerateManager() const { return parts.mapGenerateManager; }
    const Ref<MapSearchManager>& mapSearchManager() const { return parts.mapSearchManager; }
    const Ref<ProductManager>& productManager() const { return parts.productManager; }
    const Ref<ProductMergeManager>& productMergeManager() const { return parts.productMergeManager; }
    const Ref<ProductPropManager>& productPropManager() const { return parts.productPropManager; }
    const Ref<ProductSearchManager>& productSearchManager() const { return parts.productSearchManager; }
    const Ref<ProductRecommendManager>& productRecommendManager() const { return parts.productRecommendManager; }
    const Ref<ProductTagManager>& productTagManager() const { return parts.productTagManager; }
    const Ref<OrderGenerateManager>& orderGenerateManager() const { return parts.orderGenerateManager; }
    const Ref<OrderManager>& orderManager() const { return parts.orderManager; }
    const Ref<StoryManager>& storyManager() const { return parts.storyManager; }
    const Ref<StoryRandomManager>& storyRandomManager() const { return parts.storyRandomManager; }
    const Ref<DailyEventManager>& dailyEventManager() const { return parts.dailyEventManager; }
    const Ref<BattleGoldBlackManager>& battleGoldBlackManager() const { return parts.battleGoldBlackManager; }
    const Ref<BattleDataSaveRobot>& battleDataSaveRobot() const { return parts.battleDataSaveRobot; }

private:
    struct Parts {
        Ref<MapManager> mapManager;
        Ref<MapGenerateManager> mapGenerateManager;
        Ref<MapSearchManager> mapSearchManager;
        Ref<ProductManager> productManager;
        Ref<ProductMergeManager> productMergeManager;
        Ref<ProductPropManager> productPropManager;
        Ref<ProductSearchManager> productSearchManager;
        Ref<ProductRecommendManager> productRecommendManager;
        Ref<ProductTagManager> productTagManager;
        Ref<OrderGenerateManager> orderGenerateManager;
        Ref<OrderManager> orderManager;
        Ref<StoryManager> storyManager;
        Ref<StoryRandomManager> storyRandomManager;
        Ref<DailyEventManager> dailyEventManager;
        Ref<BattleGoldBlackManager> battleGoldBlackManager;
        Ref<BattleDataSaveRobot> battleDataSaveRobot;
    };
    // Makes way for a board. False when it is the active one already.
    static bool LayerAndBattleJudge(BattleType battleType, bool isNotChangeLayer);

    void startPlay(BattleType type);
    void takeOverFromMainBoard();
    void getOfftime();
    void connectPanels();
    void createManagers();
    template <class Manager>
    void addManager(Ref<Manager>& field);
    void startDailyEvent();
    void fillMap();
    void announceStart();
    void checkGuides();
    void end();

    void MyUpdate();
    void OnLevelUp();
    // Where the pig fills, its dialog may pop after any order.
    void holdGoldPigPictures();

    Ref<Node> FIELD_AS(root, "rootTrans");
    Ref<CustomGrid> FIELD_AS(orderCards, "orderGrid");
    Ref<Node> FIELD_AS(bagHide, "bagHideTrans");
    Ref<Node> FIELD_AS(filterHide, "filterHideTrans");
    Ref<DeskContent> FIELD_AS(deskPile, "deskContent");
    Ref<BattleBottomPanel> FIELD_AS(bottomPanel, "battleBottomPanel");
    Ref<ViewProductOperate> FIELD_AS(operatePanel, "viewProductOperate");
    OptionalRef<BuildTipItem> FIELD_AS(buildTip, "buildTipItem");
    OptionalRef<DailyEventContent> FIELD_AS(dailyEventCard, "dailyEventContent");
    OptionalRef<GoldPigProgressBar> FIELD(goldPigProgressBar);
    // Marks the height of the gold pig's bar.
    OptionalRef<Node> FIELD(posObj);
    // The pig dialog's pictures, ready while orders here fill the pig (`GoldPigPop::holdPictures`).
    std::vector<std::shared_ptr<const void>> goldPigPictures;

    BattleType type = BattleType::battle;
    BattlePropertyType propertyType = BattlePropertyType::Level;
    MyItemType energyType = MyItemType::Energy;
    GBattleConfig rules;
    const cfbt_battleAreaGoldBlack* goldBlackRow = nullptr;
    std::vector<int> newMapCreators;
    int awaySeconds = 0;
    bool reopened = false;
    bool timerStopped = false;
    bool checksBagRoom = true;

    std::unique_ptr<GTimer> timer;
    std::unique_ptr<GTimer> timerNoPause;
    std::unique_ptr<ProductIconPack> iconPack;
    Parts parts;
    Desk deskQueue;
    std::vector<std::unique_ptr<BattleManagerBase>> managers;
};
