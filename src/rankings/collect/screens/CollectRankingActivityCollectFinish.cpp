/*
 * Plays the notice in two tracks: an effect loaded from the catalogue, and a tween that flies the
 * given node into the notice and shrinks it to nothing. `Show` has to come before `start`, which
 * looks at the item once and then either starts the flight or finishes at once. Both ways end in
 * `gathered`, which moves the effect on to "get", runs the caller's callback and shows the count.
 * The effect is optional throughout: without an animator, the callback and the count still come.
 */
#include "rankings/collect/screens/CollectRankingActivityCollectFinish.h"

#include "assets/catalogue/AbLoadManager.h"
#include "board/screens/hud/WordFly.h"
#include "config/rows/RankingRows.h"
#include "framework/ambient/SkeletonAnimExtend.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Template.h"
#include "rankings/collect/CollectRankingActivityMgr.h"

COMPONENT(CollectRankingActivityCollectFinish);

namespace {

constexpr Vec2 intoTheNotice{0, 50};
constexpr float flySeconds = 0.6f;
constexpr float pauseSeconds = 0.1f;
constexpr float shrinkSeconds = 0.2f;

}  // namespace

void CollectRankingActivityCollectFinish::Show(int count, const Ref<Node>& item, const Callback<>& endCallback) {
    _count = count;
    _transformItem = item;
    _endCallback = endCallback;
    const std::string& effect = CollectRankingActivityMgr::ins().cfg().popEffName;
    AbLoadManager::ins().LoadEffectPrefab(effect, node(), {this, [this](const AssetPtr<Template>& loaded) {
                                                               if (loaded) placeEffect(loaded->instantiate(node()));
                                                           }});
}

void CollectRankingActivityCollectFinish::placeEffect(Ref<Node> effect) {
    effect->moveToFirst();
    _skeletonGraphic = effect->get<Animator>();
    // `playing` stays empty when the effect has no animator.
    if (!_skeletonGraphic) return;
    playing = "show";
    SkeletonAnimExtend::SetAnimationCustom(_skeletonGraphic, 0, playing, false);
}

void CollectRankingActivityCollectFinish::start() {
    _sequenceAnimation.kill();
    if (!_transformItem) return gathered();
    // The new parent comes first, because `intoTheNotice` is a local position under
    // `_wordTransform`.
    _transformItem->setParent(_wordTransform);
    _sequenceAnimation = tween::sequence(node());
    // The steps run one after another, so `gathered` comes 0.6 + 0.1 + 0.2 = 0.9 seconds after the
    // start.
    _sequenceAnimation.append(tween::moveLocal(_transformItem, intoTheNotice, flySeconds))
        .appendInterval(pauseSeconds)
        .append(tween::scale(_transformItem, 0.f, shrinkSeconds))
        .appendCallback({this, &CollectRankingActivityCollectFinish::gathered});
}

void CollectRankingActivityCollectFinish::gathered() {
    if (_skeletonGraphic) {
        playing = "get";
        const auto entry = SkeletonAnimExtend::SetAnimationCustom(_skeletonGraphic, 0, playing, false);
        if (entry) entry->onComplete = {this, &CollectRankingActivityCollectFinish::OnAnimationComplete};
    }
    if (_endCallback) _endCallback();
    WordFly::ShowCollectCount(fmt::format("+{}", _count), _wordTransform->worldPosition());
}

// After "get" comes "disappear", and after that nothing.
void CollectRankingActivityCollectFinish::OnAnimationComplete() {
    // The name check lets the chain move on from "get" alone.
    if (!_skeletonGraphic || playing != "get") return;
    playing = "disappear";
    const auto entry = SkeletonAnimExtend::SetAnimationCustom(_skeletonGraphic, 0, playing, false);
    if (entry) entry->onComplete = {};
}

void CollectRankingActivityCollectFinish::onDestroy() {
    // A sequence left running would call `gathered` on a destroyed notice.
    _sequenceAnimation.kill();
}
