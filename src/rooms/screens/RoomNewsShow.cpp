/*
 * Turns each piece of room news from the bus into what the player sees, chosen by its kind: a
 * decoration tray, flying rewards, a reload of the home room or the display of a paid step.
 */
#include "rooms/screens/RoomNewsShow.h"

#include "economy/rewards/screens/RewardFly.h"
#include "framework/events/EEvent.h"
#include "framework/time/TimeManager.h"
#include "rooms/RoomNews.h"
#include "rooms/screens/AncientMono.h"
#include "rooms/screens/AncientPanel.h"
#include "rooms/screens/GameAncient.h"
#include "rooms/screens/SelectDecoratePanel.h"

namespace {

// The new decoration has the screen to itself for this long.
constexpr float buttonsReturnDelay = 0.8f;

// The bottom bar is hidden only once a tray exists, because the tray's close callback is what
// brings it back.
void openChoice(const RoomNews& news) {
    const Ref<SelectDecoratePanel> panel = SelectDecoratePanel::load();
    if (!panel) return;
    EEvent::ins().Emit(EEventName::IsShowHomeBottom, false, news.isReview);
    // Copies what it needs, since the player may close the tray long after the news object has
    // gone. The bar's return is scheduled before the choice is passed on.
    const auto onClosed = [chosen = news.chosen, isReview = news.isReview](bool confirmed, int selectIndex) {
        Velmo::Time::TimeManager::Instance().SetupAlert(
            buttonsReturnDelay, [isReview] { EEvent::ins().Emit(EEventName::IsShowHomeBottom, true, isReview); });
        chosen(confirmed, selectIndex);
    };
    panel->OpenSelectPanel(news.step, news.decorations, false, onClosed);
}

// Reloads the backdrop just when the home panel exists and shows this very room.
void followFinished(const AncientData& room) {
    const Ref<AncientPanel> panel = AncientPanel::Instance();
    if (panel && panel->showsAtHome(room.ancientId)) GameAncient::load();
}

}  // namespace

void RoomNewsShow::listen() {
    EEvent::ins().On(EEventName::OnRoomNews, [](const RoomNews& news) { show(news); });
}

void RoomNewsShow::show(const RoomNews& news) {
    using enum RoomNews::Kind;
    switch (news.kind) {
        case DecorationChoiceDue: return openChoice(news);
        case RewardsFly: return RewardFly::AllRewardFly(Vec2(0), news.tag, news.rewards, true);
        case RoomFinished:
            if (news.room) followFinished(*news.room);
            return;
        case StepPaid: return AncientMono::showStepPaid(news);
    }
}
