/*
 * Resolves each fixed text through the language manager's current table.
 */
#include "framework/language/GWord.h"

#include "framework/language/LanguageManager.h"

std::string GWord::get(std::string_view key) {
    return Language::LanguageManager::Instance().getLang(key);
}
