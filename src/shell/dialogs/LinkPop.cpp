/*
 * Offers an address for copying when the device reports that it could not open it. install hooks
 * showLink to that signal, and show then keeps two forms: the plain address for the clipboard, and
 * one with invisible break points for the label.
 */
#include "shell/dialogs/LinkPop.h"

#include "framework/language/GWord.h"
#include "platform/Host.h"
#include "platform/core/Strings.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/ui/GUIManager.h"

COMPONENT(LinkPop);

namespace {

constexpr std::string_view mailScheme = "mailto:";

// An address has no spaces, so it may break after any of its separators instead.
std::string breakable(const std::string& address) {
    constexpr std::string_view separators = "/?&=#.@", zeroWidthSpace = "\u200B";
    std::string shown;
    for (const char letter : address) {
        shown += letter;
        if (separators.find(letter) != std::string_view::npos) shown += zeroWidthSpace;
    }
    return shown;
}

void showLink(std::string url) {
    GUIManager::addPop<LinkPop>()->show(url);
}

}  // namespace

void LinkPop::install() {
    Host::device().cannotOpen.add(&showLink);
}

void LinkPop::show(const std::string& url) {
    // Only the test uses lower case; the address keeps its own.
    const bool isMail = strings::toLower(url).starts_with(mailScheme);
    // In "mailto:NAME?subject=x" the '?' is at 11, and 11 - 7 leaves the four letters of "NAME".
    // Without a '?', find returns npos, and npos - 7 is still long enough to take the whole rest.
    address = isMail ? url.substr(mailScheme.size(), url.find('?') - mailScheme.size()) : url;
    webTxt->setActive(!isMail);
    mailTxt->setActive(isMail);
    addressTxt->setText(breakable(address));
}

void LinkPop::setup() {
    copyBtn->onClick.add({this, &LinkPop::copyClick});
    okBtn->onClick.add({this, &LinkPop::close});
    closeBtn->onClick.add({this, &LinkPop::close});
}

void LinkPop::copyClick() {
    // Not the label's text, whose zero-width spaces would be pasted along.
    Host::device().setClipboard(address);
    StoryTip::show(0, GWord::CopySucc());
}
