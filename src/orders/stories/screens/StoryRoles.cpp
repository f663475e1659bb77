#include "orders/stories/screens/StoryRoles.h"

#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/rows/StoryRows.h"
#include "data/DB.h"
#include "data/player/Story.h"
#include "orders/stories/screens/BookRows.h"
#include "orders/stories/screens/StoryRoleDetail.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/ui/GUIManager.h"

COMPONENT(StoryRoles);
COMPONENT(StoryRoleScrollVH);

std::vector<StoryRoleScrollModel> StoryRoleScrollModel::createDatas() {
    std::vector<StoryRoleScrollModel> rows;
    for (const auto& [id, role] : DataCfg::cf_storyRoles()) BookRows::append(rows, role);
    return rows;
}

void StoryRoleScrollVH::UpdateViews(const StoryRoleScrollModel& model) {
    BookRows::drawSlots(self(), model, showRole);
}

void StoryRoleScrollVH::showRole(const Ref<Node>& slot, const cf_storyRole& role) {
    const bool isMet = DB::Story().UnlockRoles.Contains(role.id);
    TextureLoader::ins().SetRoleSprite(role.id, slot->get<Image>("role"));
    role.setNameLang(slot->get<Text>("name"));
    slot->setState("locked", !isMet);
    slot->at("lock")->setActive(!isMet);
    checkRed(slot, role.id);

    slot->get<Button>()->onClick.replace([slot, isMet, &role] {
        if (!isMet) return StoryTip::show(slot->worldPosition().y, {});
        const Callback<> onClosed{slot, [slot, &role] { checkRed(slot, role.id); }};
        GUIManager::addPop<StoryRoleDetail>(onClosed)->show(role, StoryRoleDetailScrollModel::createDatas(role.id));
    });
}

void StoryRoleScrollVH::checkRed(const Ref<Node>& slot, int roleId) {
    const DataCenter::Story& saved = DB::Story();
    const auto isUnread = [&](const cf_storyRoleBiography& row) {
        return row.roleId == roleId && saved.UnlockNewBiography.Contains(row.biographyId);
    };
    slot->at("red")->setActive(saved.UnlockRoles.Contains(roleId) &&
                               std::ranges::any_of(DataCfg::cf_storyRoleBiographys(), isUnread));
}

void StoryRoles::setup() {
    BookRows::fill<StoryRoleScrollVH>(*scroll, StoryRoleScrollModel::createDatas());
}
