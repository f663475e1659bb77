#pragma once

#include "platform/core/Geometry.h"
#include "platform/scene/Component.h"

class MyButton;
class OrderBase;
class Text;

// The panel of a plain card with which its customer is sent away, for gems or an ad.
class OrderLeave : public Component {
public:
    void init(const Ref<OrderBase>& card);
    void openOrClose();
    void close();

    void update() override;

    const Ref<MyButton>& openBtn() const { return openButton; }
    bool isOpen() const { return panelOpen; }

private:
    void adBtnClick();
    void buyBtnClick();
    void sendAway(const std::string& leaveType);
    void keepPanelOnScreen();

    Ref<MyButton> FIELD_AS(openButton, "openBtn");
    Ref<Node> FIELD(panel);
    Ref<MyButton> FIELD(adBtn);
    Ref<MyButton> FIELD(buyBtn);
    Ref<Text> FIELD(buyNum);

    Ref<Node> tail;
    Vec2 panelPlace{0};
    Vec2 tailPlace{0};
    bool hasPlaces = false;
    Ref<OrderBase> order;
    bool panelOpen = false;
    bool isCloseDue = false;
};
