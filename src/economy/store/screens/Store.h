#pragma once

#include <memory>
#include <vector>

#include "enums/BattleType.h"
#include "enums/StoreType.h"
#include "platform/core/PerRun.h"
#include "shell/ui/BasePop.h"

class Button;
class StoreProductScroll;
class StoreScroll;
class Text;
class Toggle;
struct cfbt_stores;

// The store window: paid entries, energy, the day's products and the generator exchange, each on a tab.
class Store : public BasePop {
public:
    // The open window, if any.
    static Ref<Store> ins() { return *open; }
    static void showPay();
    // Gives the active board's product shop new stock, and shows that if the window is open.
    static void restockProducts();
    // Reads the pictures of the entries that the window opens with, so that its opening reads no file for them, and
    // while the board shows holds them ready on the atlas's pages with the window's own, so that its first frames
    // find them there and send none of them.
    static void readyAhead();
    // The window's pictures and those of the entries that it opens with on that board, held ready on the pages.
    static std::vector<std::shared_ptr<const void>> holdPictures(BattleType board);

    // Selects a tab and fills it anew. Before the window has started, this chooses the tab that it opens on.
    void show(StoreType tp);

    void onCreate() override;
    void onDestroy() override;

private:
    void setup() override;
    void wireTabs();
    void tabClick(StoreType tp);
    void refresh(bool succ, const cfbt_stores* cfg);
    void showProducts();
    void renewProductsByGems();
    void startCountdown();
    void tick();

    static inline PerRun<Ref<Store>> open;

    Ref<Button> FIELD(closeBtn);
    Ref<Toggle> FIELD(gemsTg);
    Ref<Toggle> FIELD(energyTg);
    Ref<Toggle> FIELD(productTg);
    Ref<Toggle> FIELD(exchangeToggle);
    Ref<Node> FIELD(productRed);
    // The list of the first two tabs.
    Ref<StoreScroll> FIELD(scroll);
    Ref<Node> FIELD(productPage);
    Ref<StoreProductScroll> FIELD(scrollProdct);
    Ref<Button> FIELD(refreshProductBtn);
    Ref<Button> FIELD(refreshProductByGemsBtn);
    Ref<Text> FIELD(gemsPrice);
    Ref<Text> FIELD(time);
    Ref<Node> FIELD(storeRepoAndExchange);

    StoreType _currentType = StoreType::Pay;
    bool isSetUp = false;
    // The local stamp at which the countdown ends.
    int64_t renewalTime = 0;
    int _topHnad = 0;
};
