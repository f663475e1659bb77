/*
 * Switches a ranking row between a cup picture and a place number, and ties both close buttons of
 * the rules pop to one close.
 */
#include "rankings/screens/RankCupRow.h"

#include "assets/ResourceLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::string RankCupRow::cupPicture(int place) {
    return fmt::format("Textures/RankGoldBlack/{}", place);
}

void RankCupRow::showPlace(bool isOwn, int ranking, const std::string& number) {
    selfTag->setActive(isOwn);
    node()->setState("own", isOwn);
    // Both numbers go dark first, so a row shown again for another place or owner keeps no earlier
    // text.
    numTxt->setActive(false);
    numSelfTxt->setActive(false);
    if (ranking >= 1 && ranking <= cupPlaces) {
        rankCup->setActive(true);
        rankCup->setSprite(ResourceLoader::Load<Sprite>(cupPicture(ranking)));
        return;
    }
    rankCup->setActive(false);
    const Ref<Text> shown = isOwn ? numSelfTxt : numTxt;
    shown->setActive(true);
    shown->setText(number);
}

void RankTip::setup() {
    closeButton->onClick.add({this, &RankTip::close});
    closeButtonBg->onClick.add({this, &RankTip::close});
}
