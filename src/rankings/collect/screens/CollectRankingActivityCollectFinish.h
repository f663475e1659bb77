#pragma once

#include "platform/animation/Tween.h"
#include "platform/scene/Node.h"

class Animator;

// The side notice into which gathered items fly: its effect shows, takes them in with "+count", and goes.
class CollectRankingActivityCollectFinish : public Component {
public:
    void Show(int count, const Ref<Node>& item, const Callback<>& endCallback);

    void start() override;
    void onDestroy() override;

private:
    void placeEffect(Ref<Node> effect);
    void gathered();
    void OnAnimationComplete();

    Ref<Animator> _skeletonGraphic;
    Ref<Node> FIELD(_wordTransform);
    Callback<> _endCallback;
    Ref<Node> _transformItem;
    Sequence _sequenceAnimation;
    int _count = 0;
    std::string playing;
};
