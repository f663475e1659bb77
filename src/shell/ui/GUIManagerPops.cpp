/*
 * Keeps a run's dialogs in two lists, those on show and those queued to show by themselves, and
 * moves the queued ones over one at a time. The `add` methods log, load a template and let
 * `_addPop` build the dialog and list it as shown; the automatic ones go through `_addAutoPop`,
 * which then switches the dialog off and moves it to the queue. `popAuto` shows the head of the
 * queue when nothing else is shown. It is asked again when a held-back dialog is let go, a switch
 * turns on or a trim ends.
 */
#include "enums/TeacherType.h"
#include "framework/language/GWord.h"
#include "platform/Host.h"
#include "platform/core/PerRun.h"
#include "platform/device/Device.h"
#include "shell/dialogs/PopOk.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/UiHooks.h"

namespace {

using PopList = std::vector<Ref<BasePop>>;

// A pop that was destroyed without being closed must not hold up the others, so both lists drop those when read.
class Pops {
public:
    PopList& shown() { return living(popLayers); }
    PopList& queued() { return living(autoPopLayers); }
    bool switchesAreOn() const { return isCanAutoPop && isCanAutoPopGuide; }

    // A queue of nothing but destroyed pops counts as idle even while another is shown.
    bool isIdle() { return autoPopLayers.empty() ? shown().empty() : queued().empty(); }

    bool isCanAutoPop = true;
    // While this is off, `onBackKey` does nothing either; `isCanAutoPop` holds back just the
    // queue.
    bool isCanAutoPopGuide = true;
    // Each pop that a trim closes asks for the next, which has to wait or it would show and escape the trim.
    bool isTrimming = false;
    bool isNextDue = false;

private:
    // Hands back the list itself and not a copy, so what callers erase or push changes the shared
    // state.
    static PopList& living(PopList& list) {
        std::erase(list, nullptr);
        return list;
    }

    PopList popLayers;
    PopList autoPopLayers;
};

PerRun<Pops> pops;

void logAction(std::string_view action, std::string_view name) {
    GUIManager::Log(fmt::format("{}: {}", action, name));
}

// Searches from the back, so the match added last wins; null when nothing matches.
Ref<BasePop> newestWhere(const PopList& list, auto matches) {
    const auto found = std::find_if(list.rbegin(), list.rend(), matches);
    return found == list.rend() ? nullptr : *found;
}

Ref<BasePop> findIn(const PopList& list, std::string_view className, std::string_view action) {
    const Ref<BasePop> pop = newestWhere(list, [&](const auto& other) { return other->className() == className; });
    if (pop) logAction(action, className);
    return pop;
}

// `onRequest` clears `isAutoPop`, so a trim leaves the dialogs opened on request alone.
// `TeacherPanel` is spared even when automatic.
bool mayBeTrimmed(const Ref<BasePop>& pop) {
    return pop->isAutoPop && pop->className() != "TeacherPanel";
}

TemplatePtr templateOf(std::string_view name) {
    TemplatePtr prefab = GUIManager::Load(name);
    checked::require(prefab, fmt::format("the template {}", name));
    return prefab;
}

Ref<BasePop> onRequest(const Ref<BasePop>& pop) {
    pop->isAutoPop = false;
    return pop;
}

}  // namespace

// Each opening begins before its template is read: the first reading of one is part of what the tap costs.
Ref<BasePop> GUIManager::addPop(std::string_view name, Callback<> closeAction) {
    opens();
    logAction("addPop", name);
    return onRequest(_addPop(*templateOf(name), std::move(closeAction)));
}

Ref<BasePop> GUIManager::addPopByName(const std::string& resName, Callback<> closeAction) {
    opens();
    logAction("addPopByName", resName);
    return onRequest(_addPop(*LoadResource(resName), std::move(closeAction)));
}

Ref<BasePop> GUIManager::addAutoPop(std::string_view name, Callback<> closeAction) {
    opens();
    logAction("addAutoPop", name);
    return _addAutoPop(*templateOf(name), std::move(closeAction));
}

Ref<BasePop> GUIManager::addAutoPopByName(const std::string& resName, Callback<> closeAction) {
    opens();
    logAction("addAutoPopByName", resName);
    return _addAutoPop(*LoadResource(resName), std::move(closeAction));
}

Ref<BasePop> GUIManager::addAutoPopHeldBack(std::string_view name, Callback<> closeAction) {
    opens();
    logAction("addAutoPopHeldBack", name);
    return _addAutoPop(*templateOf(name), std::move(closeAction), true);
}

// Null and a dialog that is not held back are ignored, so a second call does nothing.
void GUIManager::letShow(const Ref<BasePop>& pop) {
    if (!pop || !std::exchange(pop->isHeldBack, false)) return;
    logAction("letShow", pop->node()->name());
    // `popAuto` does not look at the switches itself, so they are asked here.
    if (pops->switchesAreOn()) popAuto();
}

Ref<BasePop> GUIManager::_addPop(const Template& prefab, Callback<> closeAction) {
    const Ref<Node> container = popContainer();
    // Without a container the dialog is still built and returned, but it is not listed as shown.
    const Ref<Node> made = prefab.instantiate(container ? container : outOfSight());
    made->setName(prefab.name());

    const Ref<BasePop> pop = made->get<BasePop>();
    pop->onCloseAction.add(std::move(closeAction));
    // A dialog that began to close while it was being made must stay off the list, or it would
    // block the queue.
    if (container && !pop->isClosing) pops->shown().push_back(pop);
    return pop;
}

Ref<BasePop> GUIManager::_addAutoPop(const Template& prefab, Callback<> closeAction, bool isHeldBack) {
    // Asked before `_addPop` lists the new dialog as shown, after which the answer would be no.
    const bool showsAtOnce = IsCanAutoPop();
    const Ref<BasePop> pop = _addPop(prefab, std::move(closeAction));
    // Nothing to erase means that `_addPop` did not list the dialog, which then must not be queued
    // either.
    if (std::erase(pops->shown(), pop) == 0) return pop;

    pop->isHeldBack = isHeldBack;
    pop->setActive(false);
    pops->queued().push_back(pop);
    // With A held back in the queue, a new B finds the manager not idle and waits. `letShow(A)`
    // shows A, and B stays queued behind it.
    if (showsAtOnce) popAuto();
    return pop;
}

void GUIManager::popAuto() {
    if (pops->isTrimming) {
        pops->isNextDue = true;
        return;
    }
    if (!popIsEmpty() || pops->queued().empty()) return;
    // A copy, because erasing the entry would leave a reference into the list dangling.
    const Ref<BasePop> head = pops->queued().front();
    // A held-back head is not skipped: it holds up all the dialogs queued behind it.
    if (head->isHeldBack) return;
    logAction("popAuto", head->node()->name());
    std::erase(pops->queued(), head);
    pops->shown().push_back(head);
    // Switched on last, so that code run by the activation finds the dialog already listed as
    // shown.
    head->setActive(true);
}

// Returns a copy, so a caller can close dialogs while it walks the result.
std::vector<Ref<BasePop>> GUIManager::popLayers() {
    return pops->shown();
}

bool GUIManager::popIsEmpty() {
    return pops->shown().empty();
}

int GUIManager::getAutoPopLayer() {
    return static_cast<int>(pops->queued().size());
}

bool GUIManager::IsCanAutoPop() {
    return pops->isIdle() && pops->switchesAreOn();
}

void GUIManager::SetAutoPopState(bool isAuto) {
    pops->isCanAutoPop = isAuto;
    if (pops->switchesAreOn()) popAuto();
}

void GUIManager::SetAutoPopStateWithGuide(bool isGuide) {
    pops->isCanAutoPopGuide = isGuide;
    if (pops->switchesAreOn()) popAuto();
}

bool GUIManager::findPop(std::string_view className) {
    return static_cast<bool>(findIn(pops->shown(), className, "findPop"));
}

bool GUIManager::findAutoPop(std::string_view className) {
    return static_cast<bool>(findIn(pops->queued(), className, "findAutoPop"));
}

bool GUIManager::findRemovePop(std::string_view className) {
    const Ref<BasePop> pop = findIn(pops->shown(), className, "findRemovePop");
    if (pop) pop->close();
    return static_cast<bool>(pop);
}

bool GUIManager::findRemoveAutoPop(std::string_view className) {
    const Ref<BasePop> pop = findIn(pops->queued(), className, "findRemoveAutoPop");
    if (pop) pop->ForceClose();
    return static_cast<bool>(pop);
}

// Takes the dialog out of whichever list holds it. Its name is read from the node, so the node
// must still exist at this point.
void GUIManager::removePop(const Ref<BasePop>& pop) {
    std::erase(pops->shown(), pop);
    std::erase(pops->queued(), pop);
    logAction("removePop", pop->node()->name());
}

void GUIManager::RemoveAllAutoPop() {
    // The queue is emptied before anything is destroyed, so code that runs on destruction cannot
    // change the list being walked.
    const PopList queue = std::exchange(pops->queued(), {});
    for (auto pop = queue.rbegin(); pop != queue.rend(); ++pop) {
        Log("RemoveAllAutoPop " + (*pop)->node()->name());
        (*pop)->node()->destroy();
    }
}

// The limit counts the shown automatic dialog together with the queued ones. With one shown, five
// queued and a limit of 3, the shown one takes a place, 2 are left, and the three newest queued
// ones close. A limit of 0 closes the shown one too; a negative limit spares it but still clears
// the queue of what may be trimmed.
void GUIManager::removeMoreAutoPopLayer(int limitCount) {
    pops->isTrimming = true;
    if (const Ref<BasePop> shown = newestWhere(pops->shown(), mayBeTrimmed)) {
        if (limitCount == 0) shown->ForceClose();
        if (limitCount > 0) --limitCount;
    }
    while (std::ranges::count_if(pops->queued(), mayBeTrimmed) > std::max(limitCount, 0)) {
        const Ref<BasePop> newest = newestWhere(pops->queued(), mayBeTrimmed);
        newest->ForceClose();
        std::erase(pops->queued(), newest);  // a dialog's own `close` may refuse, and the trim must still end
    }
    // Cleared before the call below, which would otherwise just mark itself as due again.
    pops->isTrimming = false;
    if (std::exchange(pops->isNextDue, false)) popAuto();
}

void GUIManager::forgetPops() {
    pops->shown().clear();
    pops->queued().clear();
}

void GUIManager::onBackKey() {
    if (UiHooks::installed().adOnScreen()) return;
    if (!pops->isCanAutoPopGuide) return;
    // The temporary `Ref` keeps its own hold on the dialog, which may take itself off the list
    // while it handles the key.
    if (!popIsEmpty()) return Ref(pops->shown().back())->onBackKey();
    if (isChangingLayer()) return;
    if (!BaseLayer::IsLayer(MainLayerTypes::Battle)) return askToQuit();

    UiHooks::installed().leaveBoard();
    TeacherManager::ins().finishSpecial(TeacherType::Special_Build_HomeClick);
}

void GUIManager::askToQuit() {
    addPop<PopOk>()->showAsk(GWord::Quit_game(), [](bool yes) {
        if (yes) Host::device().quit();
    });
}
