#pragma once

#include <vector>

#include "data/records/RankingRecords.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"

class Button;
class Image;
class Text;
struct cf_collectRankingReward;

// A row of the collect ranking's list. The boundary rows have nothing to fill.
class CollectRankingActivityItemBase : public Component {
public:
    virtual void Init(const CollectRankingData& /*data*/, bool /*showGift*/) {}
};

// The reward box of a rank band, which opens its preview.
class CollectRankingActivityGift : public Component {
public:
    void InitRankingReward(int rank);
    void Hide();

private:
    void openPreview() const;

    Ref<Button> FIELD(btn);
    Ref<Image> FIELD(giftImg);
    Ref<Node> FIELD(tip);
    std::vector<SpritePtr> FIELD(bgSp);
    // A box that only shows, as in the side notice.
    bool FIELD(isLockBtn);
    const cf_collectRankingReward* _config = nullptr;
};

// One ranked row: the medal or the rank, the name, the score and the rank's reward.
class CollectRankingActivityItem : public CollectRankingActivityItemBase {
public:
    void Init(const CollectRankingData& data, bool showGift) override;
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
    Ref<CollectRankingActivityGift> FIELD(gift);
};
