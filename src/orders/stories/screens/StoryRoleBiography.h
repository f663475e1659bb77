/*
 * Declares the popup for a single biography; its setup does nothing, so whoever opens it has to
 * call show to fill it.
 */
#pragma once

#include "shell/ui/BasePop.h"

class Image;
class Text;
struct cf_storyBiographyDialog;
struct cf_storyRoleBiography;

// The text of one biography.
class StoryRoleBiography : public BasePop {
public:
    void show(const cf_storyRoleBiography& cfg, const std::vector<const cf_storyBiographyDialog*>& datas);

private:
    void setup() override {}

    Ref<Text> FIELD(titleTxt);
    Ref<Text> FIELD(msgTxt);
    Ref<Image> FIELD(portrait);
};
