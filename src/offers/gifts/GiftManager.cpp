#include "offers/gifts/GiftManager.h"

#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"

namespace {
constexpr float newRoomDelaySeconds = 0.1f;
}

void GiftManager::setup() {
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &GiftManager::buyFinishCheck});
    EEvent::ins().On(EEventName::OnNewAncientUnlock, {this, &GiftManager::onNewAncient});
    EEvent::ins().On(EEventName::MyItemNotEnough, {this, &GiftManager::PopGemsGift});
}

// A finished room refills the automatic offers, without showing one.
void GiftManager::onNewAncient(BattleType, int, bool) {
    GTimer::ins().addDelay({this, [this] { RefreshAutoGift(false); }}, newRoomDelaySeconds, "GiftManager onLevelUp");
}
