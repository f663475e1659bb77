/*
 * Declares the guide dialog and the component of its pages, which the dialog clones and fills.
 */
#pragma once

#include <string>
#include <vector>

#include "shell/ui/BasePop.h"

class Button;
class Image;
class PageView;
class Text;

class UIGoldBlackPlayGuideItem : public Component {
public:
    // The step selects the picture, and the key is looked up in the current language.
    void UpdateItem(int step, const std::string& tipKey) const;

private:
    Ref<Image> FIELD(_guideImage);
    Ref<Text> FIELD(_guideTipsLabel);
};

// Explains gold-black cards on a few pages that the player swipes through.
class GoldBlackPlayGuidePop : public BasePop {
private:
    void setup() override;
    void lightPoint(int page);

    Ref<Button> FIELD(_closeBtn);
    Ref<Node> FIELD(_guideItem);
    Ref<Node> FIELD(_guideParent);
    Ref<PageView> FIELD(_pageView);
    Ref<Node> FIELD(_pointItem);
    Ref<Node> FIELD(_pointParent);

    // One dot for each page, in page order, because lightPoint compares positions with the page
    // index.
    std::vector<Ref<Node>> points;
};
