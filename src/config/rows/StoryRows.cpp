/*
 * Picks the text of a story row in the current language and shows it; roles and biographies first
 * look their text up by id.
 */
#include "config/rows/StoryRows.h"

#include "config/DataCfg.h"
#include "framework/language/LanguageExtend.h"
#include "framework/language/LanguageManager.h"
#include "platform/core/Log.h"

namespace {

void showStoryText(const Ref<Text>& text, int langId) {
    if (const cf_storyLang* row = DataCfg::cf_storyLangs().find(langId)) {
        row->setLang(text);
    } else {
        // The widget keeps whatever it showed before.
        Log::error("cf_storyLang has no row {}", langId);
    }
}

}  // namespace

const std::string& cf_storyDialogBase::getLang() const {
    // The language's name is looked up as a column name, so the two must be spelled alike.
    const FieldInfo* column = Schema::of<cf_storyDialogBase>().find(Language::LanguageManager::Instance().Language());
    // The cast holds only while the columns of this struct are strings.
    const auto* text = column ? static_cast<const std::string*>(column->in(this)) : nullptr;
    return text && !text->empty() ? *text : English;
}

void cf_storyDialogBase::setLang(const Ref<Text>& text) const {
    LanguageExtend::SetTextAndFontUpdate(text, getLang());
}

void cf_storyRole::setNameLang(const Ref<Text>& text) const {
    showStoryText(text, nameLangId);
}

void cf_storyRole::setDescLang(const Ref<Text>& text) const {
    showStoryText(text, descLangId);
}

void cf_storyRoleBiography::setTitleLang(const Ref<Text>& text) const {
    showStoryText(text, titleLangId);
}
