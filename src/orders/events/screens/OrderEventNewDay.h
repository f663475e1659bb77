#pragma once

#include <optional>

#include "orders/events/OrderEventNews.h"
#include "shell/ui/BasePop.h"

class Animator;
class Text;

// Greets a new order day, and announces the event that is coming or has come.
class OrderEventNewDay : public BasePop {
public:
    // The day it greets. Without one it greets the main board's day as it is when the dialog shows.
    void show(const OrderEventNews& news);
    void close() override;

private:
    void setup() override;

    Ref<Text> FIELD(dayTxt);
    Ref<Text> FIELD(orderEventPreTxt);
    Ref<Text> FIELD(orderEventPre0Txt);
    Ref<Animator> FIELD(figure);

    std::optional<OrderEventNews> news;
};
