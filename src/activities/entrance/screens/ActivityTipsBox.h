#pragma once

#include <string>
#include <vector>

#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;

// The help of an activity: its numbered pictures, each with its words.
//
//   GUIManager::addPop<ActivityTipsBox>()->OpenTipsBox(period.tipsBoxImage, period.GetTipsDesList());
class ActivityTipsBox : public BasePop {
public:
    // Picture i, from 1, is the activity background "<prefix>_<i>"; text j takes key j, and texts beyond the keys
    // are emptied.
    void OpenTipsBox(const std::string& tipsBoxPrefix, const std::vector<std::string>& langList);

private:
    void setup() override;

    Ref<Button> FIELD(_closeBtn);
    Ref<Button> FIELD(_closeBg);
    std::vector<Ref<Image>> FIELD(_iconList);
    std::vector<Ref<Text>> FIELD(_desList);
};
