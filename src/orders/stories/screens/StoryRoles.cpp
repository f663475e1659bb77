/*
 * Shows the role book, three customers to a row, and prepares the pages that can be opened from
 * it. setup fills the list, then keeps what holdPagesAhead returns in a member. Tapping a customer
 * who has been met opens StoryRoleDetail with rows built at that moment; tapping another shows a
 * tip.
 */
#include "orders/stories/screens/StoryRoles.h"

#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/rows/StoryRows.h"
#include "data/DB.h"
#include "data/player/Story.h"
#include "orders/stories/screens/BookRows.h"
#include "orders/stories/screens/StoryRoleDetail.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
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
        // Biographies may be read while the page is open, which changes only the save, so the dot
        // is worked out again when it closes.
        const Callback<> onClosed{slot, [slot, &role] { checkRed(slot, role.id); }};
        GUIManager::addPop<StoryRoleDetail>(onClosed)->show(role, StoryRoleDetailScrollModel::createDatas(role.id));
    });
}

void StoryRoleScrollVH::checkRed(const Ref<Node>& slot, int roleId) {
    const DataCenter::Story& saved = DB::Story();
    const auto isUnread = [&](const cf_storyRoleBiography& row) {
        return row.roleId == roleId && saved.UnlockNewBiography.Contains(row.biographyId);
    };
    // A customer not yet met gets no dot even with a new biography, since the page that would
    // clear it cannot be opened.
    slot->at("red")->setActive(saved.UnlockRoles.Contains(roleId) &&
                               std::ranges::any_of(DataCfg::cf_storyRoleBiographys(), isUnread));
}

std::vector<std::shared_ptr<const void>> StoryRoles::holdPagesAhead() {
    const TemplatePtr page = GUIManager::Load(nameOf<StoryRoleDetail>());
    const auto parts = page ? page->prototype().findAllBelow(
                                  {"banner/title", "descTxt", "cells", "cells/item0/title", "cells/item0/desc"})
                            : std::nullopt;
    // Without the template, or with one of the parts not found, nothing is prepared.
    if (!parts) return {};
    // The names follow the order of the paths above, so a path added or moved there needs the same
    // change here.
    const auto& [name, description, row, title, line] = *parts;
    // Each text as the page would show it, on copies out of sight, whose glyphs are drawn on the picture threads.
    const Ref<Node> outOfSight = Node::create("StoryPagesAhead");
    outOfSight->setActive(false);
    // Makes a fresh copy for each text, so that none overwrites another; the copies gather under
    // outOfSight and go together at the end.
    const auto drawn = [&](const Ref<Node>& like, const auto& show) {
        const Ref<Text> text = like->clone(outOfSight)->get<Text>();
        if (!text) return;
        show(text);
        text->drawGlyphsAhead();
    };
    const DataCenter::Story& saved = DB::Story();
    for (const auto& [id, role] : DataCfg::cf_storyRoles()) {
        // The page of a customer not yet met cannot be opened, so its texts would be drawn for
        // nothing.
        if (!saved.UnlockRoles.Contains(id)) continue;
        drawn(name, [&](const Ref<Text>& text) { role.setNameLang(text); });
        drawn(description, [&](const Ref<Text>& text) { role.setDescLang(text); });
        for (const StoryRoleDetailScrollModel& shelf : StoryRoleDetailScrollModel::createDatas(id)) {
            for (const cf_storyRoleBiography* biography : shelf.cfgs) {
                drawn(title, [&](const Ref<Text>& text) { biography->setTitleLang(text); });
                // A locked biography shows no line.
                const int shown = biography->biographyId;
                // The same test as in StoryRoleDetailScrollVH::showBiography, new or read; the two
                // have to agree, or the wrong lines are prepared.
                if (!saved.UnlockNewBiography.Contains(shown) && !saved.UnlockBiography.Contains(shown)) continue;
                for (const cf_storyBiographyDialog& said : DataCfg::cf_storyBiographyDialogs()) {
                    if (said.biographyId != shown) continue;
                    drawn(line, [&](const Ref<Text>& text) { text->setText(said.getLang()); });
                    // A slot on the page shows only the first line of its biography, so the rest
                    // are not needed.
                    break;
                }
            }
        }
    }
    // The copies have served once their glyphs are asked for; what is returned comes from the
    // template and its row, not from them.
    outOfSight->destroy();
    std::vector<std::shared_ptr<const void>> held = Ahead::holdPictures(*page);
    std::ranges::move(Ahead::holdPictures(row), std::back_inserter(held));
    std::ranges::move(Ahead::holdShapes(*page), std::back_inserter(held));
    return held;
}

void StoryRoles::setup() {
    BookRows::fill<StoryRoleScrollVH>(*scroll, StoryRoleScrollModel::createDatas());
    // Kept in a member because a dropped result would give up these references at once, before a
    // page could be opened.
    pagesHeld = holdPagesAhead();
}
