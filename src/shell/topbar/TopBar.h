#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "enums/MyItemType.h"
#include "platform/animation/Ease.h"
#include "shell/ui/BaseLayer.h"

class Button;
class Text;

// The bar of counters above every main layer, and the place that granted items fly to.
// Except for `flyTo`, the static operations do nothing while there is no bar.
class TopBar : public BaseLayerPlugin {
public:
    // What the bar's buttons open and what it asks of the board: the features that it hosts, which the home folder
    // installs at start-up.
    struct Hooks {
        // Whether the board that is played has a store, and which energy it spends.
        std::function<bool()> boardHasStore = [] { return false; };
        std::function<MyItemType()> boardEnergy = [] { return MyItemType::Energy; };
        // Whether the board that is played has store goods worth a red dot.
        std::function<bool()> boardStoreNews = [] { return false; };
        // While an item is being dragged or merged, the bar opens nothing.
        std::function<bool()> boardBusy = [] { return false; };
        // The energy that refills by itself up to.
        std::function<int()> energyRefillCap = [] { return 0; };
        std::function<void()> openLevelUp = [] {};
        // Opens the store, which calls `closed` when it closes; does nothing while it is open.
        std::function<void(Callback<> closed)> openStore = [](Callback<>) {};
        std::function<bool()> storeOpen = [] { return false; };
        // Reads the store's template ahead of its first tap.
        std::function<void()> readyStore = [] {};
        // The energy button: the energy store, or after the day's first taps the energy gift.
        std::function<void()> openEnergy = [] {};
        // Brings the bar's side button of the weekly card up to date.
        std::function<void(const Ref<Node>& button)> refreshWeeklyCard = [](const Ref<Node>&) {};
    };
    static Hooks& hooks();

    // Where an item kind's counter sits.
    struct PosInfo {
        MyItemType FIELD(tp);
        Ref<Node> FIELD(trans);
    };

    static Ref<TopBar> ins();

    // Flies the icon and copies of it to their counter, to show items that were granted already without a word to the
    // counters. The counter moves and `endCall` runs when the icon itself lands; it is the caller's to remove then.
    static void flyTo(MyItemType tp, int count, const std::string& logTag, const Ref<Node>& icon,
                      Callback<> endCall = {}, float time = 1, Ease ease = Ease::InOutExpo);
    // In world units: where a kind's counter is, and where rewards without one go.
    static std::map<MyItemType, Vec2> flyPoses();
    static Vec2 deskRootPos();
    static Vec2 addPosStatic();

    // Raises the bar above the pops until the handle is released, which takes effect a frame later.
    static int setTopLayer();
    static void removeTopLayer(int handle, bool redraw = false);
    static void clearAllTopLayer();

    // Shows the counter of that kind of energy.
    static void setEnergyType(MyItemType tp);
    static void setDay();
    static void setDayShow(bool show);
    static void setStoreShow();
    // Adapts the bar to the main layer that has just opened.
    static void changeLayer();

    void onCreate() override;
    void start() override;
    void onDestroy() override;

private:
    struct Flight;

    static void fly(Flight flight);
    // False when the icon has no picture to copy.
    static bool flyCopies(const Flight& flight);
    void release(int handle, bool redraw);
    void lower();

    void onLevelUp();
    void onSellProduct(int productId);
    void onChangeItem(MyItemType kind, int all, int changed, const std::string& tag);
    void setAllAddButtonsVisual(bool show);
    void checkStoreRed();

    void starClick();
    void storeClick();
    void addClick();
    void energyClick();
    void counterClick(MyItemType kind);

    std::vector<PosInfo> FIELD(posItems);
    // The part that is raised.
    Ref<Node> FIELD(content);
    Ref<Node> FIELD(deskPos);
    Ref<Node> FIELD(addPos);
    Ref<Button> FIELD(starBtn);
    Ref<Button> FIELD(storeBtn);
    Ref<Button> FIELD(settingBtn);
    Ref<Button> FIELD(dayBtn);
    Ref<Text> FIELD(dayTxt);
    Ref<Button> FIELD(energyAdd);
    Ref<Button> FIELD(goldAdd);
    Ref<Button> FIELD(gemsAdd);
    Ref<Button> FIELD(energyTap);
    Ref<Button> FIELD(goldTap);
    Ref<Button> FIELD(gemsTap);
    Ref<Node> FIELD(storeRed);
    Ref<Node> FIELD(energyObj);
    Ref<Node> FIELD(energyExtraObj);
    Ref<Node> FIELD(uIWeeklyCardButton);

    // The open raise handles, and the last one given out.
    std::vector<int> topIndex;
    int hand = 0;
    // The store has been visited from this bar.
    bool firstStoreRedShow = false;
};
