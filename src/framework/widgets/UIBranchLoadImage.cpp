/*
 * At start, swaps in the sprite of the first entry whose time string is accepted, and makes an
 * image without any sprite transparent.
 */
#include "framework/widgets/UIBranchLoadImage.h"

#include <algorithm>

#include "framework/utils/GUtils.h"
#include "platform/ui/Image.h"

COMPONENT(UIBranchLoadImage);

void UIBranchLoadImage::start() {
    constexpr Color white;
    const Ref<Image> image = self().get<Image>();
    const auto special = std::ranges::find_if(specialImages, GUtils::IsValidTime, &TimeData::timeStr);
    if (special != specialImages.end()) {
        image->setSprite(special->sprite);
        image->setColor(white);
        // Has to follow setSprite, as the native size is that of the sprite.
        if (special->nativeSize) image->setNativeSize();
        if (special->anchorPos) self().setAnchoredPosition(*special->anchorPos);
    }
    // Coming after the swap, this also covers a chosen entry whose sprite is empty.
    if (!image->sprite()) image->setColor(white.withAlpha(0));
}
