#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Callback.h"
#include "platform/core/Format.h"

class Image;
class Text;

namespace Language {
struct LanguageData;
}

// Puts the words of a language key on a text. Further arguments fill its "{0}", "{1}" and so on.
//
//   LanguageExtend::SetLang(title, "Unlocked_at_level", level);
namespace LanguageExtend {

using Arguments = std::span<const FormatArgument>;

void setLangWith(const Ref<Text>& text, std::string_view key, Arguments args);
void setBoundWith(const Ref<Text>& text, Arguments args);
void _SetLanguageText(const Ref<Text>& text, const Language::LanguageData& entry, Arguments args = {});
void _SetLanguageTextKey(const Ref<Text>& text, std::string_view key);

// What is not a key is shown as it is, trimmed: so this also takes a text that is already resolved.
void SetLang(const Ref<Text>& text, std::string_view key, const auto&... args) {
    setLangWith(text, key, std::array<FormatArgument, sizeof...(args)>{FormatArgument(args)...});
}

// Shows the key that the text's `LanguageBase` holds. A key that the language lacks is logged and changes nothing.
void SetLBy(const Ref<Text>& text, const auto&... args) {
    setBoundWith(text, std::array<FormatArgument, sizeof...(args)>{FormatArgument(args)...});
}
void SetLBy(const Ref<Image>& image);

// Binds the text to the key, and shows it.
void SetLKey(const Ref<Text>& text, std::string_view key, const auto&... args) {
    _SetLanguageTextKey(text, key);
    SetLBy(text, args...);
}

// Gives a bound text another key, without showing it.
void SetLBaseKey(const Ref<Text>& text, std::string_view key);
void SetTextAndFontUpdate(const Ref<Text>& text, std::string value);
// Replaces, and runs, what a bound text does when the language changes.
void SetLEvent(const Ref<Text>& text, Callback<> callback);
void ExecuteLEvent(const Ref<Text>& text);

}  // namespace LanguageExtend
