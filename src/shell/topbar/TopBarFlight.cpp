// How granted items fly to the bar.

#include "data/DB.h"
#include "data/player/User.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Tween.h"
#include "platform/ui/Image.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GUIManager.h"

// The landing callback takes a copy of the whole struct, so a flight can finish after `fly` has
// returned and whatever has become of the icon.
struct TopBar::Flight {
    MyItemType kind;
    int count;
    std::string tag;
    Ref<Node> icon;
    Callback<> endCall;
    float time;
    Ease ease;

    Vec2 target{0};
    int iconCount = 1;
    // The flight's hold on the raised bar, or 0.
    int handle = 0;

    void arrive() const {
        DB::User().changeItemNotify(kind, count, tag);
        endCall();
    }
    Tween launch(const Ref<Node>& flier, float delay) const;
};

namespace {

constexpr Vec2 deskPosWithoutBar{-80, 80};
constexpr float landedScale = 0.7f;
constexpr float jumpHeight = 0.2f;
constexpr float copyInterval = 0.1f;
constexpr float lowerDelay = 0.2f;
constexpr int itemsPerIcon = 20, fewestIcons = 3, mostIcons = 8;

// A single item flies as one icon and any other count as 3 to 8: 2 gives 3, 100 gives 100 / 20 =
// 5, and 160 or more gives 8.
int iconsFor(int count) {
    return count == 1 ? 1 : std::clamp(count / itemsPerIcon, fewestIcons, mostIcons);
}

// The wishing pool draws its own three counters over those of the bar.
std::optional<MyItemType> slotInWishingPool(MyItemType kind) {
    // The result only picks a position: a WishingTicket flies to where the bar has Gold, while
    // `arrive` still reports a WishingTicket.
    if (!GUIManager::findPop("WishingPop")) return std::nullopt;
    switch (kind) {
        case MyItemType::Gems: return MyItemType::Gems;
        case MyItemType::WishingTicket: return MyItemType::Gold;
        case MyItemType::WishingCoin: return MyItemType::Energy;
        default: return std::nullopt;
    }
}

Ref<Image> pictureOf(const Node& icon) {
    for (const Ref<Image>& image : icon.getAllInChildren<Image>()) {
        if (image->sprite()) return image;
    }
    return nullptr;
}

// A hidden twin of the image, in the same place on screen.
Ref<Node> copyOf(const Image& image, const Ref<Node>& parent) {
    const Ref<Node> copy = Node::create("flyCopy", parent);
    copy->add<Image>()->setSprite(image.sprite());
    copy->setSize(image.node()->size());
    // The length of the x axis counts in the scales of the ancestors: 0.8 inside a parent of 0.5
    // gives 0.4.
    copy->setScale(length(image.node()->canvasTransform().xAxis));
    copy->setCanvasPosition(image.node()->canvasRect().center());
    copy->setActive(false);
    return copy;
}

}  // namespace

std::map<MyItemType, Vec2> TopBar::flyPoses() {
    std::map<MyItemType, Vec2> positions;
    // Without a bar the map stays empty, so `fly` falls back to the desk position.
    if (const Ref<TopBar> bar = ins()) {
        for (const PosInfo& counter : bar->posItems) positions[counter.tp] = counter.trans->worldPosition();
    }
    return positions;
}

Vec2 TopBar::deskRootPos() {
    return ins() ? ins()->deskPos->worldPosition() : deskPosWithoutBar;
}

Vec2 TopBar::addPosStatic() {
    return ins() ? ins()->addPos->worldPosition() : Vec2(0);
}

void TopBar::flyTo(MyItemType tp, int count, const std::string& logTag, const Ref<Node>& icon, Callback<> endCall,
                   float time, Ease ease) {
    fly({tp, count, logTag, icon, std::move(endCall), time, ease});
}

void TopBar::fly(Flight flight) {
    // With nothing to fly, the counter is told and `endCall` runs before `flyTo` returns.
    if (!flight.icon) return flight.arrive();

    const std::map<MyItemType, Vec2> counters = flyPoses();
    const std::optional<MyItemType> wishingSlot = slotInWishingPool(flight.kind);
    // A kind without a counter keeps this target, a single icon and handle 0.
    flight.target = deskRootPos();
    if (const auto counter = counters.find(wishingSlot.value_or(flight.kind)); counter != counters.end()) {
        flight.target = counter->second;
        flight.iconCount = iconsFor(flight.count);
        // The pool's counters cover those of the bar, so a flight to them leaves the bar where it
        // is.
        if (!wishingSlot) flight.handle = setTopLayer();
    }

    // This comes before the copying, because the copies are placed under the icon's parent.
    if (const Ref<TopBar> bar = ins()) flight.icon->setParent(bar->content);
    const bool hasCopies = flyCopies(flight);
    flight.launch(flight.icon, 0);
    // Timed apart from the icon, whose owner may destroy it on the way.
    tween::progress(nullptr, flight.time, {}).onComplete([flight, hasCopies] {
        flight.arrive();
        // With copies, the last of them lands after the icon and releases the bar instead.
        if (!hasCopies) removeTopLayer(flight.handle);
    });
}

// A flight of one icon also gives false; true means that the last copy takes over the release of
// the handle.
bool TopBar::flyCopies(const Flight& flight) {
    const Ref<Image> picture = pictureOf(*flight.icon);
    if (!picture) return false;

    // The icon itself counts as number 0. Five icons make four copies, delayed by 0.1 to 0.4; with
    // a time of 1 the last lands at 1.4, and the bar is released at 1.6.
    for (int i = 1; i < flight.iconCount; ++i) {
        const Ref<Node> copy = copyOf(*picture, flight.icon->parent());
        const float delay = copyInterval * static_cast<float>(i);
        const bool isLast = i == flight.iconCount - 1;
        GTimer::ins().addDelay({copy, [copy] { copy->setActive(true); }}, delay, "topbar flyTo");
        flight.launch(copy, delay).onComplete([copy, isLast, handle = flight.handle] {
            copy->destroy();
            if (!isLast) return;
            GTimer::ins().addDelayForceExecute([handle] { removeTopLayer(handle); }, lowerDelay, "removeTopLayer");
        });
    }
    return flight.iconCount > 1;
}

// Shrinking and jumping share one delay and duration. The jump is the tween returned, so a
// caller's `onComplete` runs on landing.
Tween TopBar::Flight::launch(const Ref<Node>& flier, float delay) const {
    tween::scale(flier, landedScale, time).ease(Ease::Linear).delay(delay);
    return tween::jumpWorld(flier, target, jumpHeight, 1, time).ease(ease).delay(delay);
}
