#pragma once

#include <vector>

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

class BasePass;
class BattlePassCell;
class Button;
class Image;
class MyButtonLongPress;
class Text;
enum class MyItemType : int;
struct cfbt_battlePassLevel;
struct cfbt_reward;

// A level's row in a level pass's list: its number, its progress line, the price of buying it while it is the one
// worked on, and its two reward cells.
class BattlePassLevelItem : public Component {
public:
    enum class LevelState { Unlock = 0, Locking = 1, Locked = 2 };

    void init(BasePass& pass, const cfbt_battlePassLevel& cfg);
    void refresh(bool isUnlocking);

    void onCreate() override;
    void onDestroy() override;

private:
    void onBuyClick();
    void onLevelUnlock(int level);

    Ref<Text> FIELD(levelUnlockTxt);
    Ref<Text> FIELD(levelLockTxt);
    Ref<Node> FIELD(levelBgUnLockTag);
    Ref<Node> FIELD(levelUnLockObj);
    Ref<Image> FIELD(buyIcon);
    Ref<Text> FIELD(buyPrice);
    Ref<Button> FIELD(buyBtn);
    Ref<Image> FIELD(proFill);
    Ref<Node> FIELD(lineAnim);
    std::vector<Ref<BattlePassCell>> FIELD(cells);

    Ref<BasePass> pass;
    const cfbt_battlePassLevel* cfg = nullptr;
    LevelState state = LevelState::Locked;
    MyItemType buyItemType{};
    int buyCount = 0;
    Tween tw;
};

// A free or a paid reward of a level.
class BattlePassCell : public Component {
public:
    enum class CellState { Got = 0, CanGet = 1, CantNotGet = 2 };

    void init(BasePass& pass, const cfbt_battlePassLevel& cfg);
    void refresh(bool isUnlock);

    void onCreate() override;
    void start() override;

private:
    void onTip();
    void onClaim();
    void onLevelUnlock(int level);

    Ref<MyButtonLongPress> FIELD(tipButton);
    Ref<Button> FIELD(gotButton);
    Ref<Node> FIELD(gotTag);
    Ref<Image> FIELD(icon);
    Ref<Text> FIELD(num);
    OptionalRef<Node> FIELD(lockAnim);
    bool FIELD(isFreeReward, true);

    Ref<BasePass> pass;
    const cfbt_battlePassLevel* cfg = nullptr;
    const cfbt_reward* cfgReward = nullptr;
    CellState state = CellState::CantNotGet;
};
