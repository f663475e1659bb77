#pragma once

#include "enums/ProductState.h"
#include "platform/scene/Node.h"

class Animator;
class Image;
class Product;

// What the views of all kinds of item share. An item tells its view of every change; each kind shows what it can.
class ViewProduct : public Component {
public:
    virtual void init();
    virtual void changeState(ProductState state);
    virtual void changePutState() { checkOrderTag(); }
    // Keeps the item's entry in the board's count of open items.
    virtual void checkOrderTag();

    virtual void addClock() {}
    // A full clock is hidden.
    virtual void setClockPro(float /*progress*/, bool /*checkTeacher*/) {}
    virtual void checkEnergyTag() {}
    virtual void checkBoxLockTag() {}
    virtual void checkEnergyEff() {}
    virtual void setMaxItemEff(bool /*isShow*/) {}
    virtual void playSpeedupEff() {}
    // The squeeze with which a generator gives something or takes it.
    virtual void playPop() {}

    // The hints to merge the item and to put it into the bag.
    virtual void recommend() {}
    virtual void BreatheBag() {}
    virtual void unBreathe() {}

    void setRaycastTarget(bool isTrue);
    void bornAnim();
    // A moving item is drawn over its neighbours until `RecoverLayer`.
    void SetLayerTop(bool isBag);
    void RecoverLayer();
    // Hangs the view under another node without moving it on screen.
    void moveUnder(const Ref<Node>& parent);
    Ref<Node> getChooseNode() const { return node(); }

    Ref<Product> FIELD(product);
    Ref<Image> FIELD(icon);

protected:
    void showIcon(int line, int id);

    OptionalRef<Animator> FIELD(iconAnim);

private:
    OptionalRef<Node> FIELD(stateBubble);
    OptionalRef<Node> FIELD(bubbleAdObj);
};
