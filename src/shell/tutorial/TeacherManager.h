#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "enums/TeacherType.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/OrderedMap.h"
#include "platform/scene/Node.h"
#include "shell/ui/GLayer.h"

class GBattle;
class Product;
struct cf_teacher;

// Decides which guide of the tutorial runs, one at a time, and records those that the player has finished.
// A screen asks for a special guide on one of its controls and reports when the player has done what it asks.
// Product guides start by themselves, when an item lies on the board in the state that their row names.
class TeacherManager : public GSingleton<TeacherManager> {
public:
    // What the guides ask of the features above the shell, which App installs at start-up.
    struct Hooks {
        // Whether the player's gold pays for a step of the current room.
        std::function<bool()> goldPaysRoomStep = [] { return false; };
        // A guide's overlay has closed; some guides lead on into a feature's screen.
        std::function<void(int guideId)> overlayClosed = [](int) {};
    };
    static Hooks& hooks();

    void setup() override;

    // True when the guide has started. With a second target, the hand moves from the first to it.
    bool checkSpecial(TeacherType tp, const Ref<Node>& target, const Ref<Node>& secondTarget = nullptr);
    // The same, but only while the player's gold pays for a step of the current room.
    void checkBuild(TeacherType tp, const Ref<Node>& target);
    // True when that was the running guide. Any other type dismisses the open overlay without recording its guide.
    bool finishSpecial(TeacherType tp);
    // The overlay of that guide has been taken away, so other guides may start.
    void onOverlayLost(const cf_teacher& guide);

    // For a player who found the way alone: the guide will not be shown. A running guide is left to its own end.
    void skipSpecial(TeacherType tp);

    bool IsFinishedGuide(TeacherType tp) const;
    // Lets the guide run again; from the next start, if it was already finished at this one.
    void ResetSpecialGuide(TeacherType tp);
    // The player has been led through the first build.
    bool isCanShowNotice() const;

    void setLayer(GLayer layer) { Layer = layer; }
    void clearLayer() { Layer = GLayer::Invalid; }

    // Product guides, and the special guides whose targets are found on the board: these steps read the board, and
    // are defined beside it (board/tutorial).

    // A frame later, looks for a tap or drag guide that starts from the item.
    void checkProduct(const Ref<Product>& product);
    // Checks the items whose guides were waiting for this one.
    void checkProductAll(const Ref<Product>& product);
    void checkProductOperate(const Ref<Product>& product);
    void finishProductClick() { finishSpecial(TeacherType::Product_Click); }
    void finishProductDrag() { finishSpecial(TeacherType::Product_Drag); }

    void checkProductItemClick(const Ref<GBattle>& battle);
    void checkDoorGuide(const Ref<GBattle>& battle);
    void checkBuildTipTeacher(const Ref<GBattle>& battle);
    void checkFreeSpeedup(const Ref<Product>& product);
    void checkGoldBlackCreatorClick(const Ref<GBattle>& battle);
    void checkGoldBlackMerge(const Ref<GBattle>& battle);

    // A guide has started and has been neither finished nor dismissed.
    bool isGuiding = false;
    // A screen that is itself drawn high has the overlay drawn at this order.
    GLayer Layer = GLayer::Invalid;

private:
    static bool isFinished(int id);
    const cf_teacher* candidate(TeacherType tp) const;
    bool startGuide(const cf_teacher& guide, const Ref<Node>& target, const Ref<Node>& secondTarget = nullptr);
    void record(const cf_teacher& guide);

    const cf_teacher* takeProductRow(TeacherType tp, const Product& product);
    bool hasNeededProducts(const cf_teacher& guide, const GBattle& battle);
    void checkProductClick(Product& product);
    void checkProductDrag(Product& product);
    void guideWildcard(const cf_teacher& guide, const Product& wildcard);
    void guideDoor(TeacherType tp, const GBattle& battle);

    // The row of the guide that started last, until it is recorded.
    const cf_teacher* cfgSpecial = nullptr;
    // Shows that guide's overlay.
    Callback<> pendingShow;
    // The frame in which a product row was taken: the tap or drag that caused it must not end its guide.
    int teacherFrameCount = -1;
    std::map<TeacherType, const cf_teacher*> teacherCfgs;
    // The product guides that have not been offered in this run, by the item that they start from.
    OrderedMap<int, std::vector<const cf_teacher*>> productTeacherCfgs;
    std::map<std::string, std::vector<int>> checkExtraCache;
};
