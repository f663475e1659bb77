#pragma once

#include "shell/ui/BasePop.h"

class Animator;
class Text;

// Greets a new order day, and announces the event that is coming or has come.
class OrderEventNewDay : public BasePop {
public:
    void close() override;

private:
    void setup() override;

    Ref<Text> FIELD(dayTxt);
    Ref<Text> FIELD(orderEventPreTxt);
    Ref<Text> FIELD(orderEventPre0Txt);
    Ref<Animator> FIELD(figure);
};
