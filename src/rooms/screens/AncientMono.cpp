/*
 * Builds the picture of one room and keeps its decorations in step with the choices made. create
 * hooks up the events and starts the loads; when the last has come in, init finds the step nodes,
 * places what is built and then applies previews made meanwhile. Decorations go through
 * AddOneStepPrefab, showDecoration and PlayDecorateAnim, with wantedChoice deciding which late
 * result still counts. Re-choosing a step opens the tray, and onReselectClosed records the result
 * or puts the old look back. showStepPaid is static, since stars fly even when their room is not
 * on show.
 */
#include "rooms/screens/AncientMono.h"

#include "assets/catalogue/AbLoadManager.h"
#include "board/screens/hud/BattleAudio.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "economy/rewards/screens/RewardFly.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "framework/widgets/MyButton.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Particles.h"
#include "platform/scene/Template.h"
#include "rooms/AncientUtils.h"
#include "rooms/DecorateManager.h"
#include "rooms/RoomNews.h"
#include "rooms/screens/AncientPanel.h"
#include "rooms/screens/SelectDecoratePanel.h"
#include "shell/audio/AudioManager.h"

namespace {

constexpr float popInSeconds = 0.5f;
constexpr float makeWaySeconds = 0.15f;
constexpr float replayPause = 0.35f;
constexpr float slideSeconds = 0.4f;
// A wall or a floor, behind which there is nothing.
constexpr std::string_view surfaceTag = "surface";

// Two views overlap while one replaces the other, and only this one may pay for a step.
PerRun<Ref<AncientMono>> newestView;

// Takes the first animator that has both clips, since PlayDecorateAnim queues "idle" behind
// "show". Null means that the decoration has no such skeleton, and it then relies on its own
// animator or on scaling.
Ref<Animator> findSkeleton(const Ref<Node>& decoration) {
    for (const Ref<Animator>& animator : decoration->getAllInChildren<Animator>(true)) {
        if (animator->findClip("show") && animator->findClip("idle")) return animator;
    }
    return nullptr;
}

}  // namespace

void AncientMono::create(const Ref<Node>& parent, std::shared_ptr<AncientData> data, bool isReview,
                         bool isNotFinishReselect, Callback<Ref<AncientMono>> call, Callback<> reviewAction,
                         Callback<float> progressCall) {
    const Ref<AncientMono> view = Node::create("room", parent)->add<AncientMono>();
    view->data = std::move(data);
    view->isReview = isReview;
    view->isNotFinishReselect = isNotFinishReselect;
    view->reviewAction = std::move(reviewAction);
    *newestView = view;

    // A choice can be made before the art is there.
    EEvent::ins().On(EEventName::OnDecorateSelectIndexChange, {view, &AncientMono::OnDecorateSelectIndexChange});
    EEvent::ins().On(EEventName::OnDecorateIndexModifyConfirm, {view, &AncientMono::CheckRewardGrant});
    EEvent::ins().On(EEventName::OnReselectStatusChange, {view, &AncientMono::OnReselectStatusChange});
    view->load(std::move(call), std::move(progressCall));
}

// Each pair of receiver and method matches one that create registered.
void AncientMono::onDestroy() {
    EEvent::ins().Off(EEventName::OnDecorateSelectIndexChange, {this, &AncientMono::OnDecorateSelectIndexChange});
    EEvent::ins().Off(EEventName::OnDecorateIndexModifyConfirm, {this, &AncientMono::CheckRewardGrant});
    EEvent::ins().Off(EEventName::OnReselectStatusChange, {this, &AncientMono::OnReselectStatusChange});
}

// The built decorations load alongside the room, so that it never shows bare.
void AncientMono::load(Callback<Ref<AncientMono>> call, Callback<float> progressCall) {
    const std::vector<int> steps = builtSteps();
    // One for each built step and one for the room itself: three built steps make 4, and the
    // fourth answer brings the count to 0 and starts init. Until then AddOneStepPrefab only takes
    // notes.
    pendingLoads = static_cast<int>(steps.size()) + 1;
    const auto art = std::make_shared<TemplatePtr>();
    const Callback<> onLoaded{this, [this, art, call] {
                                  if (--pendingLoads > 0) return;
                                  guarded([&] { init(*art); });
                                  call(this);
                              }};
    const auto onRoomLoaded = [art, onLoaded](TemplatePtr loaded) {
        *art = std::move(loaded);
        onLoaded();
    };

    AbLoadManager& loader = AbLoadManager::ins();
    loader.LoadRoomPrefab(data->ancientId, node(), onRoomLoaded, std::move(progressCall), onLoaded);
    for (const int step : steps) {
        // The step's template is not kept here; AddOneStepPrefab asks the loader for it again when
        // it places the decoration.
        const auto onStepLoaded = [onLoaded](const TemplatePtr&) { onLoaded(); };
        // Choices count from 0 and the prefabs from 1, so choice 0 loads number 1.
        // AddOneStepPrefab adds the same 1.
        loader.LoadRoomStepPrefab(data->ancientId, step, data->GetSelectDecorateIndex(step) + 1, node(), onStepLoaded,
                                  onLoaded);
    }
}

// Without art there are no step nodes: the steps are logged and skipped, but the caller of create
// still gets its view.
void AncientMono::init(const TemplatePtr& art) {
    if (art) {
        const Ref<Node> room = art->instantiate(node());
        resTrans = room->find("res");
        bleed = room->find("bleed");
    }
    if (resTrans) {
        findStepNodes();
    } else {
        Log::error("Ancient 没有找到ReselectParent！！！！！！！！！！！！！！！！！");
    }
    // Choices noted during the load are taken out first, because setFinishSteps writes the
    // recorded ones into the same map. They are applied last, so that the preview wins over the
    // recorded look.
    const std::map<int, int> previews = std::exchange(wantedChoice, {});
    setFinishSteps();
    OnReselectStatusChange(isNotFinishReselect);
    for (const auto& [step, choice] : previews) OnDecorateSelectIndexChange(data->ancientId, step, choice);
}

// A step's node is named by its number, so the decorations of step 3 hang under "3/pos" in
// resTrans. A step without that node gets no entry in _cacheStepPosDict, and AddOneStepPrefab
// refuses it.
void AncientMono::findStepNodes() {
    const std::vector<int> steps = AncientUtils::GetStepCfgAll(data->battleType, data->ancientId).keys();
    for (const int step : steps) {
        const Ref<Node> stepNode = resTrans->find(std::to_string(step));
        if (!stepNode) {
            Log::error("{} no find step Node: {}", data->ancientId, step);
        } else if (const Ref<Node> anchor = stepNode->find("pos")) {
            _cacheStepPosDict[step] = anchor;
        } else {
            Log::error("anciendId {0}  no find step:{1} pos node", data->ancientId, step);
        }
    }

    _reselectParent = resTrans->find("ReselectParent");
    if (!_reselectParent) return;
    // All points start hidden; OnReselectStatusChange shows those of finished steps.
    for (const Ref<Node>& point : _reselectParent->children()) point->setActive(false);
    for (const int step : steps) {
        if (const Ref<Node> point = _reselectParent->find(std::to_string(step))) {
            _reselectButtonPoints[step] = point;
        } else {
            Log::error("重新选择按钮点  {0} 没有找到，请检查预制体", step);
        }
    }
}

// Grows on a screen that is larger than the art.
void AncientMono::update() {
    if (!bleed) return;
    const Vec2 needed = self().parent()->size() / bleed->size();
    // The larger ratio wins, so that both sides are covered: art of 1000 x 2000 in a parent of
    // 1200 x 2000 needs 1.2 and 1.0, and grows by 1.2. The 1 keeps it from shrinking on a smaller
    // screen.
    const float cover = std::max({1.0f, needed.x, needed.y});
    if (cover != self().scale().x) self().setScale(cover);
}

// An unfinished room lists its steps in finishSteps. For a finished one the normal steps come from
// the config, and an extra step counts only if a choice is recorded for it.
std::vector<int> AncientMono::builtSteps() const {
    if (!data->finish) return data->finishSteps;
    std::vector<int> steps = AncientUtils::GetNormalStepCfgAll(data->battleType, data->ancientId).keys();
    for (const int extra : AncientUtils::GetExtraStepCfgAll(data->battleType, data->ancientId).keys()) {
        if (data->selectDecorateDict.contains(extra)) steps.push_back(extra);
    }
    return steps;
}

void AncientMono::setFinishSteps() {
    // Only the replay calls reviewAction. A view that is not active places everything at once
    // instead.
    if (isReview && self().isActiveInHierarchy()) {
        startRoutine(replay());
        return;
    }
    for (const int step : builtSteps()) {
        // In a finished room the special decorations still pop in, while the normal ones simply
        // stand there.
        const bool popsIn = data->finish && AncientUtils::IsSpecialDecorate(data->battleType, data->ancientId, step);
        AddOneStepPrefab(step, data->GetSelectDecorateIndex(step), popsIn);
    }
}

// Steps start 0.35 s apart, and one more pause follows the last. With three steps they start at 0,
// 0.35 and 0.7 s, and reviewAction comes at 1.4 s, which leaves the last one time for its 0.5 s
// pop-in.
Routine AncientMono::replay() {
    const std::vector<int> steps = builtSteps();
    for (const int step : steps) {
        AddOneStepPrefab(step, data->GetSelectDecorateIndex(step), true);
        AudioManager::PlaySound(SoundType::SFX_Produce);
        co_await seconds(replayPause);
    }
    co_await seconds(replayPause);
    reviewAction();
}

void AncientMono::AddOneStepPrefab(int stepId, int selectIndex, bool playAnim) {
    // Noted before any early return: init reads it after the load, and the callbacks below compare
    // against it to see whether they are out of date.
    wantedChoice[stepId] = selectIndex;
    if (pendingLoads > 0) return;
    if (!_cacheStepPosDict.contains(stepId)) return Log::error("Not Find Step : {0}  Node !!!!!", stepId);
    if (_cacheDecoratePrefabDict[stepId].contains(selectIndex)) return showDecoration(stepId, selectIndex, playAnim);

    const Ref<Node> anchor = _cacheStepPosDict.at(stepId);
    const auto place = [=, this](const TemplatePtr& art) {
        // A later preview may have overtaken this one.
        if (!art || wantedChoice.at(stepId) != selectIndex) return;
        // The same choice can be requested twice before it arrives, as when a player goes from 0
        // to 1 and back to 0. The second arrival then reuses the node of the first.
        Ref<Node>& decoration = _cacheDecoratePrefabDict[stepId][selectIndex];
        if (!decoration) decoration = art->instantiate(anchor);
        showDecoration(stepId, selectIndex, playAnim);
    };
    AbLoadManager::ins().LoadRoomStepPrefab(data->ancientId, stepId, selectIndex + 1, anchor, {this, place});
}

// Expects the decoration to be in _cacheDecoratePrefabDict already. It may have been hidden
// earlier by hideCoveredLooks.
void AncientMono::showDecoration(int stepId, int selectIndex, bool playAnim) {
    const Ref<Node> decoration = _cacheDecoratePrefabDict.at(stepId).at(selectIndex);
    // A fade still running would switch the node off when it ends, so it is stopped before the
    // alpha it has lowered is restored.
    tween::killAll(decoration);
    decoration->moveToLast();
    decoration->setAlpha(1);
    decoration->setActive(true);

    // Furniture makes way at once, but an old wall or floor has to stay until the new one covers it.
    const bool keepsOldLook = playAnim && decoration->tag() == surfaceTag;
    if (!keepsOldLook) hideCoveredLooks(stepId, decoration, playAnim);
    const auto onShown = [=, this] {
        // If choice 2 was asked for while choice 1 was still appearing, hiding everything except 1
        // would take away the newer look.
        if (keepsOldLook && wantedChoice.at(stepId) == selectIndex) hideCoveredLooks(stepId, decoration, false);
    };
    PlayDecorateAnim(decoration, playAnim, {this, onShown});
}

// The anchor holds every choice placed so far for this step. "before", the look of the unbuilt
// step, sits beside the anchor and may be absent, hence the null check.
void AncientMono::hideCoveredLooks(int stepId, const Ref<Node>& shown, bool fades) {
    const Ref<Node> anchor = _cacheStepPosDict.at(stepId);
    std::vector<Ref<Node>> looks = anchor->children();
    looks.push_back(anchor->parent()->find("before"));
    for (const Ref<Node>& look : looks) {
        if (!look || look == shown || !look->isActive()) continue;
        if (fades) {
            // The node is switched off only after the fade, and its alpha stays at 0 until
            // showDecoration resets it.
            tween::fade(look, 0, makeWaySeconds).onComplete({look, [look] { look->setActive(false); }});
        } else {
            look->setActive(false);
        }
    }
}

// A decoration with an Animator of its own plays that for the length of its first clip; one
// without grows from nothing. shownCall runs at the end of either, but not when playAnim is false,
// where showDecoration has already hidden the old looks.
void AncientMono::PlayDecorateAnim(const Ref<Node>& decoration, bool playAnim, Callback<> shownCall) {
    GTimer::ins().removeDelay(_tick1);
    const Ref<Animator> skeleton = findSkeleton(decoration);
    if (skeleton && playAnim) {
        skeleton->play("show", false);
        skeleton->queue("idle", true);
    } else if (skeleton) {
        skeleton->play("idle", true);
    }

    const Ref<Animator> animator = decoration->get<Animator>();
    if (animator) animator->setEnabled(playAnim);
    // Zero only where the tween below will bring it back to 1. In the other cases this also
    // restores a decoration whose pop-in was cut short.
    decoration->setScale(playAnim && !animator ? 0.0f : 1.0f);
    if (!playAnim) return;
    if (animator) {
        const auto stop = [animator, shownCall] {
            animator->setEnabled(false);
            shownCall();
        };
        _tick1 = GTimer::ins().addDelay({animator, stop}, animator->firstClipLength(), "stepObj Animator");
    } else {
        // Kept so that the next preview can complete it early.
        tweenerList.push_back(tween::scale(decoration, 1, popInSeconds).ease(Ease::OutBack).onComplete(shownCall));
    }
}

// It hops and comes down in dust and sparkles, and the room shakes.
void AncientMono::playLanding(int stepId, int selectIndex) {
    const auto& choices = _cacheDecoratePrefabDict[stepId];
    // Nothing to land if that choice has not been placed. If it has, its anchor was found under
    // resTrans, so resTrans is there for the shake below.
    if (!choices.contains(selectIndex)) return;
    const Ref<Node> decoration = choices.at(selectIndex);
    for (const Ref<Particles>& effect : decoration->getAllInChildren<Particles>()) effect->play();
    for (const Ref<Animator>& animator : decoration->getAllInChildren<Animator>()) {
        if (animator->findClip("land")) animator->play("land");
    }
    resTrans->getOrAdd<Animator>()->play("roomThud");
}

// Lifts a low step clear of the tray, as far as the art reaches below the screen.
void AncientMono::focusOn(int stepId) {
    if (!bleed || !_cacheStepPosDict.contains(stepId)) return;
    // Half the surplus height lies below the screen. With art of 2400 in a parent of 2000 that is
    // 200: a step 350 below the middle is lifted by 200, one 120 below by 120, and one above the
    // middle not at all.
    const float spare = std::max(0.0f, (bleed->height() - self().parent()->height()) / 2);
    const float depth = -self().toLocal(_cacheStepPosDict.at(stepId)->canvasPosition()).y;
    slideTo(std::clamp(depth, 0.0f, spare));
}

void AncientMono::slideTo(float height, float delay) {
    // Only one slide may drive the height, so a new one replaces whatever was under way.
    slide.kill();
    slide = tween::moveLocalY(node(), height, slideSeconds).ease(Ease::InOutSine).delay(delay);
}

void AncientMono::OnDecorateSelectIndexChange(int, int stepId, int selectIndex) {
    // Pop-ins still under way jump to their end, so that quick browsing leaves no half-grown
    // furniture behind.
    for (const Tween& popIn : std::exchange(tweenerList, {})) popIn.complete();
    AddOneStepPrefab(stepId, selectIndex, true);
    if (SelectDecoratePanel::Instance()) focusOn(stepId);
}

// The stars themselves are the rooms' rules' to pay (`showStepPaid`); the room only shows the step land.
void AncientMono::CheckRewardGrant(int ancientID, int stepId, int selectIndex) {
    const auto room = DB::Ancient().GetUnlockAncientData(ancientID);
    if (!room || *newestView != this) return;
    // The delay lets the decoration finish popping in before the room slides back.
    slideTo(0, popInSeconds);
    const bool isSpecialStep = AncientUtils::IsSpecialDecorate(room->battleType, ancientID, stepId);
    // In a review or while re-choosing, the landing of a normal step is left to onReselectClosed.
    if (!isSpecialStep && (isReview || isNotFinishReselect)) return;
    playLanding(stepId, selectIndex);
}

void AncientMono::showStepPaid(const RoomNews& news) {
    BattleAudio::playRewardCollect(MyItemType::Star);
    Callback<> onLanded;
    if (news.isRoomDone && news.room) {
        // By the time the stars arrive, the board has moved on to its next room.
        AncientPanel::expectReplay();
        // Board, id and hasNext are copied, because this runs when the stars land, after the call
        // that was handed the news has returned.
        onLanded = [board = news.room->battleType, id = news.room->ancientId, hasNext = news.hasNext] {
            EEvent::ins().Emit(EEventName::OnNewAncientUnlock, board, id, hasNext);
        };
    }
    const Ref<AncientMono> view = *newestView;
    const bool isShown = view && view->data && news.room && view->data->ancientId == news.room->ancientId;
    // The empty iterator is never compared, since isShown is tested first below.
    const auto point =
        isShown ? view->_reselectButtonPoints.find(news.step.Step()) : std::map<int, Ref<Node>>::const_iterator();
    const Vec2 start = isShown && point != view->_reselectButtonPoints.end() ? point->second->worldPosition() : Vec2(0);
    for (const RewardData& reward : news.rewards) {
        RewardFly::ItemFly(reward.itemType, reward.count, news.tag, start, onLanded, RewardFly::usualTime, true);
    }
}

void AncientMono::OnReselectStatusChange(bool isOpen) {
    if (!_reselectParent) return Log::error("ReselectParent is null !!!!!!!!!!");
    _reselectParent->setActive(isOpen);
    // In an ordinary view only the parent is switched, and the points under it stay hidden.
    if (!isReview && !isNotFinishReselect) return;
    for (const auto& [step, point] : _reselectButtonPoints) {
        if (!data->isStepFinished(step)) continue;
        point->setActive(true);
        // This runs at each toggle. Replacing the handler keeps one click from opening the tray
        // several times.
        point->getOrAdd<MyButton>()->onClick.replace({this, [this, step] { OnStepReselectButtonClick(step); }});
    }
}

void AncientMono::OnStepReselectButtonClick(int stepId) {
    const cf_ancient_step* cfg = AncientUtils::getStepCfg(data->battleType, data->ancientId, stepId);
    // One tray at a time: a second click does nothing while it is open.
    if (!cfg || SelectDecoratePanel::Instance()) return;
    const Ref<SelectDecoratePanel> panel = SelectDecoratePanel::load();
    if (!panel) return;

    // Sent only once the tray exists, as onReselectClosed sends the matching false that brings the
    // panel's buttons back.
    EEvent::ins().Emit(EEventName::OnReselectPanelVisible, true);
    for (const auto& [step, point] : _reselectButtonPoints) point->setActive(step == stepId);
    focusOn(stepId);
    panel->OpenSelectPanel({data->ancientId, stepId, data->battleType}, cfg->GetSelectDecorateList(), true,
                           {this, std::bind_front(&AncientMono::onReselectClosed, this, stepId)});
}

void AncientMono::onReselectClosed(int stepId, bool confirmed, int selectIndex) {
    EEvent::ins().Emit(EEventName::OnReselectPanelVisible, false);
    for (const auto& [step, point] : _reselectButtonPoints) point->setActive(data->selectDecorateDict.contains(step));
    // After a confirmation the room waits for the pop-in; after a cancel it slides back at once.
    slideTo(0, confirmed ? popInSeconds : 0);

    if (confirmed) {
        data->AddOrModifyStepSelect(stepId, selectIndex);
        playLanding(stepId, selectIndex);
    } else if (const int recorded = data->GetSelectDecorateIndex(stepId); selectIndex != recorded) {
        // Cancelled on another look than the recorded one: with 0 recorded and the tray closed at
        // 2, this previews 0 again through OnDecorateSelectIndexChange.
        EEvent::ins().Emit(EEventName::OnDecorateSelectIndexChange, data->ancientId, stepId, recorded);
    }
}
