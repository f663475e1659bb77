#pragma once

#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;

// Announces the room that finishing the last one has opened.
class NewArea : public BasePop {
public:
    void unlock();

    void onCreate() override;

private:
    void setup() override;
    void celebrate();

    Ref<Text> FIELD(_TitleTest);
    Ref<Text> FIELD(descTxt);
    Ref<Image> FIELD(_AreasImage);
    Ref<Node> FIELD(_LockObj);
    Ref<Button> FIELD(_UnlockBtn);
    Ref<Button> FIELD(_CloseBtn);
    Ref<Node> FIELD(_Effect);
    Ref<Node> FIELD(circle);
};
