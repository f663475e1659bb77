#pragma once

#include "shell/ui/BasePop.h"

class RecyclingList;
struct cf_storyRole;

// One row of the role book.
struct StoryRoleScrollModel {
    static constexpr int COUNT_ROW_PER = 3;
    static std::vector<StoryRoleScrollModel> createDatas();

    std::vector<const cf_storyRole*> cfgs;
};

// Draws such a row in its slots "item0", "item1" and so on.
class StoryRoleScrollVH : public Component {
public:
    void UpdateViews(const StoryRoleScrollModel& model);

private:
    static void showRole(const Ref<Node>& slot, const cf_storyRole& role);
    static void checkRed(const Ref<Node>& slot, int roleId);
};

// The role book: every customer, of whom those that have been met can be opened.
class StoryRoles : public BasePop {
public:
    // What a met customer's page shows ready while the book shows, so that the page tapped open finds it at once: the
    // page's pictures, those of its rows of biographies, hidden in the template, what its boxes are drawn from, and the
    // glyphs of each met customer's name, description and biographies.
    static std::vector<std::shared_ptr<const void>> holdPagesAhead();

private:
    void setup() override;

    Ref<RecyclingList> FIELD(scroll);
    std::vector<std::shared_ptr<const void>> pagesHeld;
};
