/*
 * Runs a new singleton's setup and logs its type name once that has returned.
 */
#include "framework/singleton/GSingleton.h"

#include "framework/utils/GGLog.h"

void ISetup::setUpSingleton(ISetup& singleton, std::string_view typeName) {
    singleton.setup();
    GGLog::ins().LogY(fmt::format("=====>[ {} ] setup", typeName));
}
