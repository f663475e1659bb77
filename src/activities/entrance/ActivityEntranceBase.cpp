/*
 * Gives the cards of the activity list their default order, pictures and texts, taken from the
 * activity's table row.
 */
#include "activities/entrance/ActivityEntranceBase.h"

#include "assets/textures/TextureLoader.h"
#include "config/rows/ActivityRows.h"
#include "framework/language/LanguageExtend.h"

namespace {

constexpr int redPointOrder = 1000;
constexpr int runningOrder = 100;

}  // namespace

// A running activity with a red dot and id 3 gets 1000 + 100 + 1 - 3 = 1098, and without the dot
// 98. The groups stay apart while ids lie between 1 and 100.
int ActivityEntranceBase::GetShowOrder() {
    const int red = IsShowRedPoint() ? redPointOrder : 0;
    const int running = GetEntranceState() == AcitivityEntranceState::Runnig ? runningOrder : 0;
    return red + running + 1 - _entranceInfo->id;
}

void ActivityEntranceBase::setIconAndBg(const Ref<Image>& icon, const Ref<Image>& bg) {
    TextureLoader::ins().LoadActivityEntranceIcon(icon, _entranceInfo->itemIconName);
    TextureLoader::ins().LoadActivityEntranceBg(bg, _entranceInfo->itemBgName);
}

void ActivityEntranceBase::setName(const Ref<Text>& text) {
    LanguageExtend::SetLang(text, _entranceInfo->name);
}

void ActivityEntranceBase::setDesc(const Ref<Text>& text) {
    LanguageExtend::SetLang(text, _entranceInfo->ordinaryInfo);
}
