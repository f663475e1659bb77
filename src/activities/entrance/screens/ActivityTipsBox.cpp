/*
 * Fills a help dialog from a picture prefix and a list of language keys, and closes from either
 * its button or its background.
 */
#include "activities/entrance/screens/ActivityTipsBox.h"

#include "assets/textures/TextureLoader.h"
#include "framework/language/LanguageExtend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

COMPONENT(ActivityTipsBox);

void ActivityTipsBox::setup() {
    _closeBtn->onClick.add({this, &ActivityTipsBox::close});
    _closeBg->onClick.add({this, &ActivityTipsBox::close});
}

void ActivityTipsBox::OpenTipsBox(const std::string& tipsBoxPrefix, const std::vector<std::string>& langList) {
    for (size_t index = 0; index < _iconList.size(); ++index) {
        // Pictures count from 1 and the list from 0: with the prefix "help", entry 0 loads
        // "help_1".
        TextureLoader::ins().LoadActivityBg(_iconList[index], fmt::format("{0}_{1}", tipsBoxPrefix, index + 1));
    }
    for (size_t index = 0; index < _desList.size(); ++index) {
        if (index < langList.size()) {
            LanguageExtend::SetLang(_desList[index], langList[index]);
        } else {
            // Otherwise a text without a key would keep the words it had before.
            _desList[index]->setText("");
        }
    }
}
