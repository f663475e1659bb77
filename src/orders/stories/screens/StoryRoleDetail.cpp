/*
 * Fills a customer's page with name, description, portrait and a list of biographies, two to a
 * row. createDatas groups the biographies into rows, show hands them to the list, and UpdateViews
 * draws each row. Tapping a slot opens its biography and marks it as read, or shows a tip when
 * there is nothing to read.
 */
#include "orders/stories/screens/StoryRoleDetail.h"

#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/rows/StoryRows.h"
#include "data/DB.h"
#include "data/player/Story.h"
#include "orders/stories/screens/BookRows.h"
#include "orders/stories/screens/StoryRoleBiography.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/ui/GUIManager.h"

COMPONENT(StoryRoleDetail);
COMPONENT(StoryRoleDetailScrollVH);

namespace {

void markAsRead(int biographyId) {
    DataCenter::Story& saved = DB::Story();
    // A biography that is not new is left alone, so a locked one can never become unlocked through
    // here.
    if (!saved.UnlockNewBiography.Contains(biographyId)) return;
    saved.UnlockBiography.AddOnce(biographyId);
    saved.UnlockNewBiography.Remove(biographyId);
}

}  // namespace

// Five biographies give rows of two, two and one; a role without any gives no rows.
std::vector<StoryRoleDetailScrollModel> StoryRoleDetailScrollModel::createDatas(int roleId) {
    std::vector<StoryRoleDetailScrollModel> rows;
    for (const cf_storyRoleBiography& biography : DataCfg::cf_storyRoleBiographys()) {
        if (biography.roleId == roleId) BookRows::append(rows, biography);
    }
    return rows;
}

void StoryRoleDetailScrollVH::UpdateViews(const StoryRoleDetailScrollModel& model) {
    BookRows::drawSlots(self(), model, showBiography);
}

void StoryRoleDetailScrollVH::showBiography(const Ref<Node>& slot, const cf_storyRoleBiography& biography) {
    const bool isNew = DB::Story().UnlockNewBiography.Contains(biography.biographyId);
    // An unlocked biography is in one of two lists, the new or the read, so both have to be asked.
    const bool isUnlocked = isNew || DB::Story().UnlockBiography.Contains(biography.biographyId);
    biography.setTitleLang(slot->get<Text>("title"));
    slot->setState("locked", !isUnlocked);
    slot->at("red")->setActive(isNew);
    slot->at("lock")->setActive(!isUnlocked);

    const auto lines = getDialogs(biography.biographyId);
    const bool isReadable = isUnlocked && !lines.empty();
    slot->get<Text>("desc")->setText(isReadable ? lines.front()->getLang() : "");
    // The list reuses its rows, so the handler is replaced: an added one would leave the slot's
    // earlier biography opening as well.
    slot->get<Button>()->onClick.replace([slot, isReadable, lines, &biography] {
        if (!isReadable) return StoryTip::show(slot->worldPosition().y, {});
        // markAsRead changes only the save, so the dot on this slot is put out by hand.
        slot->at("red")->setActive(false);
        markAsRead(biography.biographyId);
        GUIManager::addPop<StoryRoleBiography>()->show(biography, lines);
    });
}

std::vector<const cf_storyBiographyDialog*> StoryRoleDetailScrollVH::getDialogs(int biographyId) {
    std::vector<const cf_storyBiographyDialog*> lines;
    for (const cf_storyBiographyDialog& line : DataCfg::cf_storyBiographyDialogs()) {
        if (line.biographyId == biographyId) lines.push_back(&line);
    }
    return lines;
}

void StoryRoleDetail::show(const cf_storyRole& cfg, std::vector<StoryRoleDetailScrollModel> data) {
    cfg.setNameLang(nameTxt);
    cfg.setDescLang(descTxt);
    TextureLoader::ins().SetRoleSprite(cfg.id, portrait);
    BookRows::fill<StoryRoleDetailScrollVH>(*scroll, std::move(data));
}
