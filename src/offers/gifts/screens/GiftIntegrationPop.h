#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "shell/ui/BasePop.h"

class Button;
class Text;
struct GiftData;

class PicturesOutOfSight;
struct cfbt_stores;

// The running gift offers, each with its price and countdown.
class GiftIntegrationPop : public BasePop {
public:
    // Copies of the rows that the list would open with now, one for each running offer, filled as the list fills its
    // own, so that what they show can be readied before it opens.
    void showAhead(PicturesOutOfSight& rows) const;

protected:
    void setup() override;
    void onDestroy() override;

private:
    void CreateGiftList();
    void addCell(const GiftData& data);
    // The row that shows an offer of that entry of the store.
    Ref<Node> patternOf(const cfbt_stores& store) const;

    Ref<Button> FIELD(_closeBtn);
    Ref<Node> FIELD(_giftItemParent);
    Ref<Node> FIELD(_giftItem);
    Ref<Node> FIELD(_giftChooseItem);
};

// Opens the list of running gift offers; it shows only while there is one, with their number.
class GiftEntranceButton : public Component {
public:
    // The pictures of the dialogs that the gift rows name, their panels' included, and what their rounded boxes are
    // drawn from, held ready on the atlas's pages while the holds live.
    static std::vector<std::shared_ptr<const void>> holdDialogPictures();

    void start() override;
    void onDestroy() override;

private:
    void refresh();
    void click();
    // The texts of the list of offers as it would open now, its rows' too: their glyphs drawn on the picture threads
    // and then put on the atlas's pages, so that the frame of the tap that opens the list does neither.
    static void readyListTexts();

    Ref<Button> FIELD(_giftBtn);
    OptionalRef<Text> FIELD(countTxt);
    // The entrance's pictures held ready on the pages while it is hidden.
    std::vector<std::shared_ptr<const void>> picturesHeld;
    // The gift dialogs' pictures, held ready on the pages while the entrance lives (`holdDialogPictures`).
    std::vector<std::shared_ptr<const void>> dialogPictures;
};
