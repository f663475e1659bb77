/*
 * Passes tag and text as arguments, so that braces in the text are not formatted again.
 */
#include "framework/utils/GGLog.h"

#include "platform/core/Log.h"

void GGLog::Log(std::string_view str) const {
    ::Log::info("{}{}", tag(), str);
}

void GGLog::LogWarning(std::string_view str) const {
    ::Log::warning("{}{}", tag(), str);
}

void GGLog::LogError(std::string_view str) const {
    ::Log::error("{}{}", tag(), str);
}
