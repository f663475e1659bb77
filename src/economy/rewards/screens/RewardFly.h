#pragma once

#include "config/RewardData.h"
#include "platform/animation/Ease.h"
#include "platform/core/Geometry.h"
#include "platform/scene/Component.h"

class DeskContent;
class Image;
enum class BattleType : int;

// The icon of one reward on its way to the top bar or to the desk. Unless it is only for show, it grants its reward
// as it takes off, a moment after it is made; until then its maker may change it. What it cannot grant is owed.
// Positions are in world units.
class RewardFly : public Component {
public:
    static constexpr float usualTime = 0.65f;

    // One that only shows books nothing: what it carries was granted already.
    static Ref<RewardFly> ItemFly(MyItemType tp, int count, const std::string& logTag, Vec2 startPos,
                                  Callback<> endCall = {}, float time = usualTime, bool isOnlyShow = false);
    static Ref<RewardFly> ProductFly(int productId, const std::string& logTag, Vec2 startPos, Callback<> endCall = {},
                                     float time = usualTime, bool isOnlyShow = false);
    // One icon after another. `todoCall` is given each as it is made, and `endCall` runs as each lands.
    static void ProductFlyCount(int productId, int count, const std::string& logTag, Vec2 startPos,
                                Callback<> endCall = {}, Callback<Ref<RewardFly>> todoCall = {}, float time = usualTime,
                                bool isOnlyShow = false);
    // Each reward starts from the next place, and from the first when those run out.
    static void AllRewardFly(std::vector<Vec2> poses, const std::string& tag,
                             const std::vector<RewardData>& rewardDatas, bool isOnlyShow = false);
    static void AllRewardFly(const std::vector<Ref<Node>>& cells, const std::string& tag,
                             const std::vector<RewardData>& rewardDatas, bool isOnlyShow = false);
    static void AllRewardFly(Vec2 pos, const std::string& tag, const std::vector<RewardData>& rewardDatas,
                             bool isOnlyShow = false);

    // The board that a product goes to. Unless `isOnlyShow`, the units are left for that board's desk. While no
    // board of the product's kind exists, the answer is that kind, under which they wait.
    static BattleType SaveProductData(int productId, int count, bool isOnlyShow = false);

    void setNoFlyWord() { isHideFlyWrod = true; }
    void SetOnlyShow(bool isOnlyShow);
    // A product grows or shrinks back to its own size on the way.
    void setScale(Vec2 size);
    void setEase(Ease ease) { es = ease; }
    void close();

private:
    static constexpr Ease usualEase = Ease::InOutExpo;

    struct Flight {
        RewardData reward;
        std::string logTag;
        // Under which the reward is owed until take-off. A flight that is only for show has none.
        int ticket = 0;
        Vec2 startPos{0};
        Callback<> endCall;
        float time = usualTime;
    };

    static Ref<RewardFly> make(const Flight& flight);
    void takeOff();
    void flyItem();
    void flyProduct();
    void landProduct();
    void finish();

    Ref<Image> FIELD(icon);

    Flight flight;
    Ease es = usualEase;
    bool isHideFlyWrod = false;
    Ref<DeskContent> raisedDesk;
};
