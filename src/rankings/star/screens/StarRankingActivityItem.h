#pragma once

#include <vector>

#include "data/records/RankingRecords.h"
#include "platform/animation/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"

class Button;
class Image;
class Text;
struct cf_starRankingReward;

namespace StarRankingActivityUtils {

// The badge of a league: "Textures/StarRank/<league>".
SpritePtr GetLevelIcon(int level);

}  // namespace StarRankingActivityUtils

// The league badge of a row or of the league dialog, with the arrows of a coming move.
class StarRankingActivityLevelItem : public Component {
public:
    void onCreate() override;
    void onDestroy() override;

    void SetUpDownIcon(int value);
    void SetLevel(int lv);
    // Slides the new badge in over the old one.
    void PlayChangeAni(int lastLevel, int curLevel);

private:
    Ref<Image> FIELD(imgBackground);
    Ref<Node> FIELD(objUp);
    Ref<Node> FIELD(objDown);
    Ref<Image> FIELD(imgChange);
    Tween changeIn;
    Tween oldOut;
};

// The prize box of a place, which opens what it gives.
class StarRankingActivityGift : public Component {
public:
    void Init(int rank);
    void hide();

private:
    void openTip() const;

    Ref<Button> FIELD(btn);
    Ref<Image> FIELD(giftImg);
    Ref<Node> FIELD(tip);
    std::vector<SpritePtr> FIELD(bgSp);
    bool FIELD(isLockBtn);
    const cf_starRankingReward* cfg = nullptr;
};

// A row of the order race's list. The boundary rows have nothing to fill.
class StarRankingActivityItemBase : public Component {
public:
    virtual void Init(const StarRankingData& /*data*/, bool /*bShowUpDownIcon*/, bool /*showGift*/,
                      bool /*showLevelItem*/, bool /*showIcon*/) {}
};

class StarRankingActivityItem : public StarRankingActivityItemBase {
public:
    void Init(const StarRankingData& data, bool bShowUpDownIcon, bool showGift, bool showLevelItem,
              bool showIcon) override;
    Ref<Image> RankImage() const { return rankImg; }

private:
    Ref<Text> FIELD(nameTex);
    Ref<Text> FIELD(rankTex);
    Ref<Text> FIELD(scoreTex);
    Ref<Text> FIELD(nameGoldPassText);
    Ref<Image> FIELD(rankImg);
    Ref<Image> FIELD(bgImg);
    Ref<Image> FIELD(scoreImg);
    Ref<Image> FIELD(iconImg);
    std::vector<SpritePtr> FIELD(rankSp);
    std::vector<SpritePtr> FIELD(bgSp);
    std::vector<SpritePtr> FIELD(scoreSp);
    std::vector<SpritePtr> FIELD(iconSp);
    Ref<StarRankingActivityLevelItem> FIELD(danGradingItem);
    Ref<StarRankingActivityGift> FIELD(gift);
};
