/*
 * Shows short texts that pop up at a world position, rise, stay and fade. The public functions
 * choose words, look and sound, and all meet in create, which takes an instance from the pool or
 * builds one from the template. From there init starts the rise and a timer, the timer starts
 * fade, and its end hands the instance back to the pool.
 */
#include "board/screens/hud/WordFly.h"

#include "enums/MyItemType.h"
#include "framework/containers/MonoPool.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimer.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Text.h"
#include "shell/audio/AudioManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(WordFly);

namespace {

constexpr float riseSeconds = 0.5f;
constexpr float fadeSeconds = 0.6f;
constexpr float passTipStay = 1.5f;

PerRun<MonoPool<WordFly>> caches;

// The unit brings its own leading space, so a kind without one gives a bare "+5".
std::string unitOf(MyItemType kind) {
    switch (kind) {
        case MyItemType::Gold:
        case MyItemType::Gold2: return " " + GWord::Gold();
        case MyItemType::Energy:
        case MyItemType::EnergyExtra: return " " + GWord::Energy();
        case MyItemType::Star: return " " + GWord::Star();
        case MyItemType::Gems: return " " + GWord::Gem();
        default: return {};
    }
}

}  // namespace

// The result is good only for the length of the flight. Afterwards the same instance can come out
// of the pool with other words.
Ref<WordFly> WordFly::showGetItem(MyItemType kind, int num, Vec2 pos) {
    return create(fmt::format("+{}{}", num, unitOf(kind)), "gain", pos);
}

void WordFly::showSpeedTime(Vec2 pos, const std::string& time) {
    create(time, "speed", pos);
}

void WordFly::ShowCollectCount(const std::string& msg, Vec2 pos) {
    create(msg, "plain", pos);
}

void WordFly::ShowPassItemTips(const std::string& key, Vec2 pos) {
    refuse(key, "plain", pos, passTipStay);
}

void WordFly::ShowCommonTips(const std::string& msg, Vec2 pos) {
    refuse(msg, "warning", pos);
}

void WordFly::showLocked(Vec2 pos) {
    refuse(GWord::fly_Locked(), "locked", pos);
}

void WordFly::showNoArea(Vec2 pos) {
    refuse(GWord::NoArea(), "locked", pos);
}

void WordFly::showCantSplit(Vec2 pos) {
    refuse(GWord::fly_Cant_Split(), "locked", pos);
}

void WordFly::showNoSpeedupProducts(Vec2 pos) {
    refuse(GWord::fly_No_Speedup_Products(), "locked", pos);
}

void WordFly::showBoardFull(Vec2 pos) {
    refuse(GWord::fly_Board_Full(), "warning", pos);
}

void WordFly::showRecharging(Vec2 pos) {
    refuse(GWord::fly_Recharging(), "warning", pos);
}

void WordFly::showNoEnergy(Vec2 pos) {
    refuse(GWord::fly_No_Energy(), "warning", pos);
}

void WordFly::ShowDayTaskNotUnlock(Vec2 pos) {
    refuse(GWord::DayTaskNotUnlock(), "warning", pos);
}

void WordFly::ShowBoxCantPutBag(Vec2 pos) {
    // Goes to create directly, so unlike the other warnings it makes no sound.
    create("lang1785", "warning", pos);
}

void WordFly::refuse(const std::string& words, std::string_view look, Vec2 pos, float stay) {
    AudioManager::PlaySound(SoundType::SFX_Tile_Locked);
    create(words, look, pos, stay);
}

Ref<WordFly> WordFly::create(const std::string& words, std::string_view look, Vec2 pos, float stay) {
    Ref<WordFly> fly = caches->Get();
    if (!fly)
        fly = GUIManager::LoadResource("Prefabs/WordFly")->instantiate(GUIManager::popContainer())->get<WordFly>();
    fly->init(words, look, pos, stay);
    return fly;
}

// Sets everything anew, since a pooled instance comes back hidden, transparent and raised.
void WordFly::init(const std::string& words, std::string_view look, Vec2 pos, float stay) {
    Node& fly = self();
    fly.setActive(true);
    fly.moveToLast();
    fly.setOnlyState(look);
    LanguageExtend::SetLang(wordTxt, words);

    // Words over the outer tiles move inwards, to be read whole.
    const float reach = std::max(0.f, (Viewport::canvasSize().x - fly.width()) / 2) / canvasUnitsPerWorldUnit;
    // The reach is the half width left over beside the words, in world units. With a canvas of
    // 1080, words of 300 and, say, 100 units to one, it is 3.9, so an x of 4.5 becomes 3.9. Words
    // wider than the canvas get a reach of 0 and sit in the middle; a negative one would give the
    // clamp reversed bounds.
    fly.setWorldPosition({std::clamp(pos.x, -reach, reach), pos.y});
    fly.setAlpha(1);
    fly.setScale(0);
    // The target is relative to the local height, so the world position has to be set before.
    tween::moveLocalY(node(), fly.localPosition().y + rise, riseSeconds).ease(Ease::OutBack);
    tween::scale(node(), 1, riseSeconds);
    // The stay counts from the start and includes the rise: the usual 0.8 seconds leave 0.3 at
    // rest, and with the fade the words last 1.4. A stay shorter than the rise would let two moves
    // overlap.
    GTimer::ins().addDelay({this, &WordFly::fade}, stay, "WordFly fade");
}

void WordFly::fade() {
    tween::moveLocalY(node(), self().localPosition().y + fadeRise, fadeSeconds).ease(Ease::Linear);
    tween::fade(node(), 0, fadeSeconds).ease(Ease::InQuint).onComplete({this, &WordFly::recycle});
}

void WordFly::recycle() {
    // Hidden before it is handed back, as init shows it again on its next use.
    setActive(false);
    caches->Put(this);
}
