#pragma once

#include <deque>

#include "shell/ui/BasePop.h"

class Button;
class Text;
struct cf_teacherBig;

// A group of messages that each player is shown once. Each moves on after its time, or on a tap.
class TeacherBigPanel : public BasePop {
public:
    // `endCall` runs once: when the dialog has closed, or at once when there is nothing to show.
    static void show(int group, Callback<> endCall = {});

    void close() override;

private:
    void setup() override;
    void showNext();
    Routine advanceAfter(float time);

    Ref<Button> FIELD(skipBtn);
    Ref<Text> FIELD(msgTxt);

    int groupId = 0;
    std::deque<const cf_teacherBig*> msgs;
    RoutineHandle cor;
};
