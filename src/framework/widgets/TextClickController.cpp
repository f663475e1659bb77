/*
 * Finds the word under a tap and opens it when it looks like a link. The text component is looked
 * up once in start and used on each click without a test, so it has to be on the same node.
 */
#include "framework/widgets/TextClickController.h"

#include "framework/widgets/UITextUtilities.h"
#include "platform/Host.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"

COMPONENT(TextClickController);
COMPONENT(TextHrefDrawLine);

void TextClickController::start() {
    textComp = self().get<Text>();
}

void TextClickController::onPointerClick(const PointerEvent& event) {
    const std::string word = UITextUtilities::FindIntersectingWord(*textComp, event.position);
    Log::info("Clicked Word: {}", word);
    if (!UITextUtilities::hasLinkText(word)) return;

    // The link test strips tags from its own copy, so the word still carries them here.
    const std::string link = UITextUtilities::RemoveHtmlLikeTags(word);
    Log::info("Opening link: {}", link);
    Host::device().openUrl(link);
}

void TextHrefDrawLine::start() {
    _text = self().get<Text>();
}
