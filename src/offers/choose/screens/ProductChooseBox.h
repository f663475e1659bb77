#pragma once

#include <functional>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "platform/scene/Component.h"

class Button;
class Text;
struct RewardData;
struct cfbt_reward;
struct cfbt_stores;

// The slots in which the player picks the products of a self-choose pack. Until every slot holds a pick, the
// entry's button opens the chooser; then it takes the pack with the picks. The picks are the box's own: the reward
// row, which others grant too, never holds them.
class ProductChooseBox : public Component {
public:
    void onCreate() override;

    void init(const cfbt_stores& cfg, const cfbt_reward& rewardCfg, bool showItem, Callback<> buyCall);
    void selfRefresh();
    void chooseEnd(const OrderedMap<int, int>& ids);
    void clearIds() { chooseIds.clear(); }
    void openChooser();
    const OrderedMap<int, int>& choices() const { return chooseIds; }

    // The gift row whose dialog shows the box, or 0; a take books it as bought.
    int giftId = 0;

private:
    void initRefresh();
    void buy();

    Ref<Node> FIELD(chooseContent);
    Ref<Node> FIELD(chooseCell);
    Ref<Text> FIELD(priceTxt);
    Ref<Node> FIELD(chooseObj);
    Ref<Button> FIELD(buyBtn);
    // Where the pack's own rewards are shown, when asked; else none are.
    OptionalRef<Node> FIELD(rewardContent);
    OptionalRef<Node> FIELD(rewardCell);

    std::vector<Ref<Node>> chooseCells;
    std::vector<Ref<Node>> rewardCells;
    // Product id to count, in the order picked.
    OrderedMap<int, int> chooseIds;
    const cfbt_stores* cfg = nullptr;
    const cfbt_reward* rewardCfg = nullptr;
    bool showItem = false;
    Callback<> buyCall;
};

// Takes the pack with the picks: records them for the entry and takes it.
namespace ProductChoose {
// False when the take was refused.
bool take(const cfbt_stores& store, const cfbt_reward& reward, const OrderedMap<int, int>& picks, int giftId);
}  // namespace ProductChoose
