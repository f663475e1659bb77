#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Node.h"

class Text;
enum class MyItemType : int;

// A few words that rise over a world position and fade.
class WordFly : public Component {
public:
    static Ref<WordFly> showGetItem(MyItemType kind, int num, Vec2 pos);
    static void showSpeedTime(Vec2 pos, const std::string& time);
    static void ShowCollectCount(const std::string& msg, Vec2 pos);
    static void ShowPassItemTips(const std::string& key, Vec2 pos);
    static void ShowCommonTips(const std::string& msg, Vec2 pos);

    static void showLocked(Vec2 pos);
    static void showNoArea(Vec2 pos);
    static void showCantSplit(Vec2 pos);
    static void showNoSpeedupProducts(Vec2 pos);
    static void showBoardFull(Vec2 pos);
    static void showRecharging(Vec2 pos);
    static void showNoEnergy(Vec2 pos);
    static void ShowDayTaskNotUnlock(Vec2 pos);
    static void ShowBoxCantPutBag(Vec2 pos);

    // These two mark lucky moments, which at present pass without words.
    static void showLucky(Vec2 /*pos*/) {}
    static void showAwesome(Vec2 /*pos*/) {}

    Ref<Text> FIELD(wordTxt);

private:
    static constexpr float usualStay = 0.8f;

    // The look is a state of the template.
    static Ref<WordFly> create(const std::string& words, std::string_view look, Vec2 pos, float stay = usualStay);
    // With the sound of a refusal.
    static void refuse(const std::string& words, std::string_view look, Vec2 pos, float stay = usualStay);
    void init(const std::string& words, std::string_view look, Vec2 pos, float stay);
    void fade();
    void recycle();

    float FIELD(rise, 80);
    float FIELD(fadeRise, 25);
};
