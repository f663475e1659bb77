#pragma once

#include <string_view>

#include "board/views/ViewProduct.h"

// Draws an item that is neither a block nor a card. Marks and glows are only made for the items that need them.
class ViewProductOrdinary : public ViewProduct {
public:
    void init() override;
    void changeState(ProductState state) override;
    void changePutState() override;

    void addClock() override;
    void setClockPro(float progress, bool checkTeacher) override;
    void checkEnergyTag() override;
    void checkBoxLockTag() override;
    void checkEnergyEff() override;
    void setMaxItemEff(bool isShow) override;
    void playSpeedupEff() override;
    void playPop() override;

    void recommend() override { animateIcon("ProductBreathe"); }
    void BreatheBag() override { animateIcon("ProductBag"); }
    void unBreathe() override;

private:
    void showBox();
    void showPicture();
    void showLevelLock(bool isBoxed);
    void setCovered(bool isCovered);
    void reveal();
    void refreshMarks();
    std::string_view energyEffName() const;
    void animateIcon(std::string_view clip);

    Ref<Node> FIELD(stateWeb);
    Ref<Image> FIELD(stateBox);
    Ref<Animator> FIELD(levelUnlockAnim);
    // The parents of what is drawn behind the icon, and of effects and marks in front of it.
    Ref<Node> FIELD(iconDownEffNode);
    Ref<Node> FIELD(iconUpEffNode);

    Ref<Node> clockObj;
    Ref<Image> clockPro;
    Ref<Node> energyTag;
    Ref<Node> boxLockTag;
    Ref<Node> energyEff;
    Ref<Node> maxItemEff;
    Ref<Node> specialProductEff;
    Ref<Node> levelLock;
    bool isSetIcon = false;
};
