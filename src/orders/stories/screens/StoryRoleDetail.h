#pragma once

#include "shell/ui/BasePop.h"

class Image;
class RecyclingList;
class Text;
struct cf_storyBiographyDialog;
struct cf_storyRole;
struct cf_storyRoleBiography;

// One row of a customer's biographies.
struct StoryRoleDetailScrollModel {
    static constexpr int COUNT_ROW_PER = 2;
    static std::vector<StoryRoleDetailScrollModel> createDatas(int roleId);

    std::vector<const cf_storyRoleBiography*> cfgs;
};

// Draws such a row in its slots "item0" and "item1".
class StoryRoleDetailScrollVH : public Component {
public:
    void UpdateViews(const StoryRoleDetailScrollModel& model);

private:
    static void showBiography(const Ref<Node>& slot, const cf_storyRoleBiography& biography);
    static std::vector<const cf_storyBiographyDialog*> getDialogs(int biographyId);
};

// A customer's page of the role book.
class StoryRoleDetail : public BasePop {
public:
    void show(const cf_storyRole& cfg, std::vector<StoryRoleDetailScrollModel> data);

private:
    void setup() override {}

    Ref<Text> FIELD(nameTxt);
    Ref<Text> FIELD(descTxt);
    Ref<Image> FIELD(portrait);
    Ref<RecyclingList> FIELD(scroll);
};
