#pragma once

#include <optional>
#include <vector>

#include "chance/wishing/WishChooseData.h"
#include "config/RewardData.h"
#include "platform/core/OrderedMap.h"
#include "shell/ui/BasePop.h"

class Button;
class Text;

// A reward that may be chosen. Its colours follow the level from which it may be chosen, in the template's states
// "level1" to "level3" (and above), or "locked" while the pool's level is below it.
class UIWishChooseRewardItem : public Component {
public:
    // The cells that may be picked, made since the list was last filled. Those that are gone read as empty.
    static std::vector<Ref<UIWishChooseRewardItem>>& CanChooseRewardItems();

    void UpdateItem(const RewardData& data, int level);
    void ShowSelectGo(bool isShow);
    void OnChooseClick();
    void UpdateGuide();

    int Level() const { return _level; }
    const RewardData& GetRewardData() const { return _data; }

private:
    Ref<Node> FIELD(_levelbg);
    Ref<Text> FIELD(_levelLabel);
    Ref<Node> FIELD(_productCell);
    OptionalRef<Node> FIELD(_selectGo);
    Ref<Button> FIELD(_chooseBtn);

    int _level = 0;
    RewardData _data;
};

// A slot of the choice, with the reward that fills it.
class UIWishShowChooseItem : public Component {
public:
    void UpdateItem(const std::optional<RewardData>& data, int level);

private:
    Ref<Node> FIELD(_levelBg);
    Ref<Node> FIELD(_productCell);
};

// One tab of a group: a centred grid of rewards.
class UIWishChooseTabItem : public Component {
public:
    // Returns the height of the tab.
    float CreateItem(std::vector<const WishChooseData*> chooseList);

private:
    Ref<Text> FIELD(_tabNameLabel);
    Ref<Node> FIELD(_rewardChooseParent);
    Ref<Node> FIELD(_chooseItem);
    Vec2 FIELD(_specing, 0.f);
    Vec2 FIELD(_cellSize, 0.f);
    float FIELD(bottomBorder, 24);
};

// One group: its name and its tabs.
struct WishChooseModel {
    std::vector<WishChooseData> groupList;

    static std::vector<WishChooseModel> createDatas(int& totalChooseRewardCount);
};

// The content of one row of the list.
class UIWishGroupChooseItem : public Component {
public:
    void CreateItem(const WishChooseModel& model);

    float height = 0;

private:
    Ref<Text> FIELD(_groupNameLabel);
    Ref<Node> FIELD(_chooseTabItem);
    Ref<Node> FIELD(_tabParent);
    Vec2 FIELD(_tabSpecing, 0.f);
};

class WishChooseScrollVH : public Component {
public:
    const WishChooseModel* model = nullptr;
    Ref<UIWishGroupChooseItem> FIELD(groupItem);
};

// The groups, one to a row. A row is built for its group alone, and stays while the list shows the same groups:
// the choice holds on to its cells.
class WishChooseScroll : public Component {
public:
    void init(std::vector<WishChooseModel> data);
    const std::vector<WishChooseModel>& Data() const { return _data; }

private:
    void bindRow(int index, const Ref<Node>& view);

    // The rows go into `content`, as copies of `Cell`.
    Ref<Node> FIELD(content);
    Ref<Node> FIELD(Cell);

    std::vector<WishChooseModel> _data;
    std::vector<Ref<Node>> rows;
    bool startFlag = false;
};

// Where the player picks the rewards of the chosen pool. Nothing is kept until the choice is confirmed.
class WishChoosePop : public BasePop {
public:
    void onDestroy() override;

    // The icons of the decorations that its lot may draw, read from the catalogue before it opens and kept while the
    // holder lives, so that its first frame asks for them with its other pictures instead of a frame later.
    static void readIconsAhead(const Ref<Node>& holder);

private:
    void setup() override;
    void CreateShowList();
    void _RefreshConfirmButtonStatus();
    void UpadteShowList();
    void OnWishChooseClick(Ref<UIWishChooseRewardItem> clickItem);
    void OnConfirmClick();
    void onSlotClick(int slot);

    Ref<Button> FIELD(_closeBtn);
    Ref<Button> FIELD(_chooseConfirmBtn);
    Ref<WishChooseScroll> FIELD(_scroll);
    Ref<Node> FIELD(_showItem);
    Ref<Node> FIELD(_showParent);

    OrderedMap<int, Ref<UIWishChooseRewardItem>> _selectDict;
    OrderedMap<int, Ref<UIWishShowChooseItem>> _showDict;
};
