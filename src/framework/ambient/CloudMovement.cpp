/*
 * Moves a cloud by a coin toss repeated at the end of each crossing or lull. During a lull,
 * `update` counts `passTime` up to `resetTime`; during a crossing it shifts the node by `speed`
 * until `targetX` is near. The same `passTime` times the rain stop, so `pickNextCrossing` must
 * zero it first.
 */
#include "framework/ambient/CloudMovement.h"

#include "platform/core/FrameTime.h"
#include "platform/core/Random.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Image.h"

COMPONENT(CloudMovement);

namespace {

constexpr float beyondEdge = 100;
constexpr float heightSpread = 220;
constexpr float slowest = 0.3f, fastest = 0.5f;
constexpr float shortestLull = 40, longestLull = 60;
constexpr float longestShower = 2;

bool tossCoin() {
    return Random::cosmetic().range(0, 2) == 1;
}

}  // namespace

void CloudMovement::start() {
    // Crossings offset from this first height, so the random shifts don't add up.
    localY = self().localPosition().y;
    pickNextCrossing();
}

void CloudMovement::pickNextCrossing() {
    passTime = 0;
    isCanShow = tossCoin();
    if (isCanShow) return beginCrossing();
    resetTime = Random::cosmetic().range(shortestLull, longestLull);
    rainCloud->setActive(false);
    normalCloud->setActive(false);
}

void CloudMovement::beginCrossing() {
    Random& random = Random::cosmetic();
    const float heading = tossCoin() ? 1 : -1;
    // A canvas 1080 wide gives 540 + 100 = 640: heading 1 runs from -640 to 640, heading -1 the
    // other way.
    targetX = heading * (std::floor(Viewport::canvasSize().x / 2) + beyondEdge);
    speed = heading * random.range(slowest, fastest);
    self().setLocalPosition({-targetX, localY + random.range(-heightSpread, heightSpread)});

    const bool bringsRain = tossCoin();
    rainCloudStantTime = bringsRain ? random.range(0.f, longestShower) : 0;
    rainCloud->setActive(bringsRain);
    normalCloud->setActive(!bringsRain);
    if (bringsRain || normalCouldSprits.empty()) return;

    const Ref<Image> image = normalCloud->get<Image>();
    image->setSprite(random.pick(normalCouldSprits));
    image->setNativeSize();
}

void CloudMovement::update() {
    if (!isCanShow) {
        passTime += FrameTime::delta();
        if (passTime > resetTime) pickNextCrossing();
    } else if (!isRaining()) {
        self().setLocalX(self().localPosition().x + speed);
        if (std::abs(self().localPosition().x - targetX) < std::abs(speed)) pickNextCrossing();
    }
}

bool CloudMovement::isRaining() {
    // The stop begins within one step of the middle. `passTime` isn't reset afterwards, so a
    // second frame inside that band doesn't stop the cloud again.
    if (!rainCloud->isActive() || std::abs(self().localPosition().x) >= std::abs(speed)) return false;
    passTime += FrameTime::delta();
    return passTime <= rainCloudStantTime;
}
