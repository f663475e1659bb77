/*
 * Builds a guide of several pages from two configured lists, one of picture steps and one of text
 * keys. The setup makes a page and a dot for each pair and tells the page view how many pages
 * there are and how wide they are. After that, each page change moves the lit dot.
 */
#include "board/screens/goldblack/GoldBlackPlayGuidePop.h"

#include "assets/textures/TextureLoader.h"
#include "config/cf_const.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtils.h"
#include "framework/widgets/PageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(UIGoldBlackPlayGuideItem);
COMPONENT(GoldBlackPlayGuidePop);

void UIGoldBlackPlayGuideItem::UpdateItem(int step, const std::string& tipKey) const {
    TextureLoader::ins().LoadGoldBlackPlayGuideImage(_guideImage, step);
    LanguageExtend::SetLang(_guideTipsLabel, tipKey);
}

void GoldBlackPlayGuidePop::setup() {
    _closeBtn->onClick.add({this, &GoldBlackPlayGuidePop::close});
    const auto steps = GUtils::SplitStringToIntList(cf_const::values().goldblackPlayGuideSteps, '|');
    const auto tips = GUtils::SplitStringToStringList(cf_const::values().goldblackPlayGuideStepsTipsLang, '|');
    // The lists are joined by position, so they must be equally long: the steps "1|2|3" need three
    // keys. On a mismatch no page or dot is made.
    if (steps.size() != tips.size()) {
        return Log::error("the gold-black guide has {} steps but {} tips", steps.size(), tips.size());
    }

    for (size_t page = 0; page < steps.size(); ++page) {
        const Ref<Node> view = _guideItem->clone(_guideParent);
        view->setActive(true);
        view->get<UIGoldBlackPlayGuideItem>()->UpdateItem(steps[page], tips[page]);
        points.emplace_back(_pointItem->clone(_pointParent))->setActive(true);
    }
    _pageView->SetPageView(static_cast<int>(steps.size()), static_cast<int>(_guideItem->width()));
    _pageView->onPageIndexChange.add({this, &GoldBlackPlayGuidePop::lightPoint});
    lightPoint(0);
}

void GoldBlackPlayGuidePop::lightPoint(int page) {
    // Each call sets every dot, which also puts out the one that was lit before.
    for (int index = 0; index < std::ssize(points); ++index) points[index]->setState("lit", index == page);
}
