/*
 * Looks up a font path by index, checking the range before reading the array.
 */
#include "framework/language/FontManager.h"

#include "platform/core/Log.h"

std::string_view Language::FontManager::GetFont(int index) const {
    if (index >= 0 && index < std::ssize(na)) return na[index];
    Log::error("没有找到下标为{0}的字体！", index);
    return {};
}
