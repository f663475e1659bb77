/*
 * Loading shows the mark, hides the contents and blocks the buttons; turning it off reverses all
 * three, skipping empty references.
 */
#include "assets/catalogue/AbLoading.h"

#include "platform/ui/Button.h"

COMPONENT(AbLoading);

void AbLoading::setLoading(bool isLoading) {
    if (loadingObj) loadingObj->setActive(isLoading);
    for (const Ref<Node>& shown : objs) {
        if (shown) shown->setActive(!isLoading);
    }
    for (const Ref<Button>& button : Btns) {
        if (button) button->setInteractable(!isLoading);
    }
}
