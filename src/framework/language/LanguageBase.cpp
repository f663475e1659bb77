/*
 * Connects components on a node to the language manager: each kind applies its key in OnSet, and
 * one callback registered with the manager runs that again after a switch.
 */
#include "framework/language/LanguageBase.h"

#include "framework/language/LanguageExtend.h"
#include "framework/language/LanguageManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Language {

COMPONENT(LanguageText);
COMPONENT(LanguageImage);
COMPONENT(LanguagePrefab);

void LanguageBase::onCreate() {
    if (!bAwake) return;
    // One that code has just added gets its key next.
    if (!key.empty()) OnSet();
    SetEventFunc({this, &LanguageBase::OnSet});
}

void LanguageBase::SetContents(std::string newKey) {
    key = std::move(newKey);
    OnSet();
}

void LanguageBase::SetEventFunc(Callback<> callback) {
    // The old callback has to leave the manager while func_event still holds it, because removal
    // finds it by comparison.
    RemoveFunc();
    func_event = std::move(callback);
    LanguageManager::Instance().AddEventHandler(func_event);
}

void LanguageBase::RemoveFunc() {
    if (func_event) LanguageManager::Instance().RemoveEventHandler(func_event);
}

void LanguageText::OnSet() {
    LanguageExtend::SetLBy(self().get<Text>());
}

void LanguageImage::OnSet() {
    LanguageExtend::SetLBy(self().get<Image>());
}

void LanguagePrefab::OnSet() {
    const TemplatePtr prefab = LanguageManager::Instance().GetPrefab(key);
    if (!prefab) return;
    // The new copy is stored before the old one is destroyed. A key without a template returns
    // above and keeps the old child.
    if (const Ref<Node> old = std::exchange(targetTransform, prefab->instantiate(node()))) old->destroyNow();
}

}  // namespace Language
