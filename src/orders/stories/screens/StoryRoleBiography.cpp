/*
 * Fills the popup of one biography with its title, its role's portrait and all its lines, joined
 * into a single text.
 */
#include "orders/stories/screens/StoryRoleBiography.h"

#include "assets/textures/TextureLoader.h"
#include "config/rows/StoryRows.h"
#include "framework/language/LanguageExtend.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(StoryRoleBiography);

void StoryRoleBiography::show(const cf_storyRoleBiography& cfg,
                              const std::vector<const cf_storyBiographyDialog*>& datas) {
    cfg.setTitleLang(titleTxt);
    TextureLoader::ins().SetRoleSprite(cfg.roleId, portrait);
    std::string story;
    // The blank line follows the last entry too; without entries the text stays empty.
    for (const cf_storyBiographyDialog* line : datas) story += line->getLang() + "\n\n";
    LanguageExtend::SetTextAndFontUpdate(msgTxt, std::move(story));
}
