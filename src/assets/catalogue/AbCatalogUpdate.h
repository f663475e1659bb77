#pragma once

#include <filesystem>
#include <string>

#include "platform/core/PerRun.h"
#include "platform/scene/Node.h"

// Brings the address catalogue up to date when its node starts, keeps a copy of the one in use before, and then
// destroys its node. Nothing waits for it.
class AbCatalogUpdate : public Component {
public:
    // True once the update has ended or has taken too long.
    static inline PerRun<bool> checkEnd;

    static std::string CatalogName();
    static std::string CatalogNameOld() { return CatalogName() + "_old.json"; }
    static std::filesystem::path getCatalogOldPath();

private:
    void start() override;

    Routine CopyStreamingCatalog(bool forceCopy);
    Routine checkUpdate();
    Routine deleyEnd();
    void CopyToOldCatalog();
};
