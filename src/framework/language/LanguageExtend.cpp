/*
 * Puts table entries on texts and images. One path starts from a key that the caller passes, the
 * other from the key held by the LanguageBase on the same node. For texts both end in
 * _SetLanguageText, while images have only the bound path.
 */
#include "framework/language/LanguageExtend.h"

#include "framework/language/LanguageBase.h"
#include "framework/language/LanguageManager.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Language;

namespace LanguageExtend {
namespace {

Ref<LanguageBase> bindingOf(const Component& component) {
    return component.node()->get<LanguageBase>();
}

const LanguageData* boundEntry(const Component& component) {
    const Ref<LanguageBase> binding = bindingOf(component);
    if (!binding) return nullptr;
    const LanguageData* entry = LanguageManager::Instance().GetLanguageDataByKey(binding->key);
    if (!entry) Log::error("{}键值不存在:{}", component.className(), binding->key);
    return entry;
}

// Without arguments the pattern skips formatting, so braces in it are shown as written.
std::string filled(std::string_view pattern, Arguments args) {
    return args.empty() ? std::string(pattern) : formatTextWith(pattern, args);
}

}  // namespace

void setLangWith(const Ref<Text>& text, std::string_view key, Arguments args) {
    const std::string trimmed(strings::trim(key));
    const LanguageData* entry = LanguageManager::Instance().GetLanguageDataByKey(trimmed);
    // An unknown key serves as the pattern itself: "{0}/5" with the argument 3 shows 3/5.
    if (!entry) return text->setText(filled(trimmed, args));
    _SetLanguageText(text, *entry, args);
    // The translator that the manager installs takes a key alone and could not refill
    // placeholders, so a text with arguments does not get its key here.
    if (args.empty()) text->setKey(trimmed);
}

void setBoundWith(const Ref<Text>& text, Arguments args) {
    // The null check comes first because boundEntry dereferences the text.
    if (const LanguageData* entry = text ? boundEntry(*text) : nullptr) _SetLanguageText(text, *entry, args);
}

void _SetLanguageText(const Ref<Text>& text, const LanguageData& entry, Arguments args) {
    text->setText(filled(entry.value, args));
    // An entry without a size leaves the text at the size it has.
    if (entry.fontSize != LanguageData::unset) text->setFontSize(static_cast<float>(entry.fontSize));
}

void _SetLanguageTextKey(const Ref<Text>& text, std::string_view key) {
    if (!text) return Log::error("Text is null!!!!!!");
    text->node()->getOrAdd<LanguageText>()->key = key;
}

void SetLBy(const Ref<Image>& image) {
    const LanguageData* entry = boundEntry(*image);
    if (!entry) return;
    // The entry's value is the end of the path: title gives Language/Picture/title. The native
    // size is set afterwards, so that it follows the new sprite.
    image->setSprite(Resources::sprite("Language/Picture/" + entry->value));
    image->setNativeSize();
}

void SetLBaseKey(const Ref<Text>& text, std::string_view key) {
    // A text without a binding is left alone; none is added here, unlike in _SetLanguageTextKey.
    if (const auto binding = bindingOf(*text)) binding->key = key;
}

void SetTextAndFontUpdate(const Ref<Text>& text, std::string value) {
    text->setText(std::move(value));
}

void SetLEvent(const Ref<Text>& text, Callback<> callback) {
    if (const auto binding = bindingOf(*text)) binding->SetEventFunc(std::move(callback));
}

void ExecuteLEvent(const Ref<Text>& text) {
    if (const auto binding = bindingOf(*text)) binding->ExecuteEventFunc();
}

}  // namespace LanguageExtend
