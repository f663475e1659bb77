/*
 * Runs three routines side by side when its node starts: one copies the packaged catalogue, one
 * checks for and fetches an update, and one is a time limit. The update routine and the time limit
 * both set the shared checkEnd flag, so whoever reads it learns of whichever comes first. The copy
 * of the old catalogue is made before the update replaces the one in use.
 */
#include "assets/catalogue/AbCatalogUpdate.h"

#include "assets/catalogue/AddressCatalogue.h"
#include "platform/Host.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

COMPONENT(AbCatalogUpdate);

namespace {

// In seconds. Running out only sets checkEnd; the update itself is not cancelled.
constexpr float patience = 7;

}  // namespace

std::string AbCatalogUpdate::CatalogName() {
    return "catalog_Kestrova_" + Host::device().appVersion;
}

std::filesystem::path AbCatalogUpdate::getCatalogOldPath() {
    return Host::dataFolder() / CatalogNameOld();
}

void AbCatalogUpdate::start() {
    *checkEnd = false;
    startRoutine(CopyStreamingCatalog(false));
    startRoutine(checkUpdate());
    startRoutine(deleyEnd());
}

Routine AbCatalogUpdate::CopyStreamingCatalog(bool forceCopy) {
    // The app version is part of the key, so each version makes its own first copy. A forced copy
    // ignores the mark.
    const std::string key = "Is_Copy_Streaming_Catalog_" + Host::device().appVersion;
    if (!forceCopy && Host::preferences().getInt(key) == 1) co_return;

    co_await endOfFrame();
    const std::optional<std::string> packaged = Files::read(AddressCatalogue::packagedCatalogue());
    if (!packaged) {
        Log::error("CopyCatalog :copy www error:cannot read {}", AddressCatalogue::packagedCatalogue().string());
    } else if (Files::write(getCatalogOldPath(), *packaged)) {
        Log::error("CopyCatalog succ");
    } else {
        Log::error("CopyCatalog copy error: cannot write {}", getCatalogOldPath().string());
    }
    Host::preferences().setInt(key, 1);
}

Routine AbCatalogUpdate::checkUpdate() {
    AddressCatalogue& catalogue = AddressCatalogue::ins();
    co_await catalogue.CheckForCatalogUpdates();
    if (catalogue.hasUpdate()) {
        // Must precede UpdateCatalogs, so that the copy holds the catalogue from before the
        // update.
        CopyToOldCatalog();
        Log::error("download CheckForCatalogUpdates start");
        co_await catalogue.UpdateCatalogs();
        Log::error("download CheckForCatalogUpdates finish");
    }
    Log::info("AbCatalogUpdate end");
    // checkEnd is static, so setting it after this needs nothing from the destroyed component.
    node()->destroy();
    *checkEnd = true;
}

void AbCatalogUpdate::CopyToOldCatalog() {
    const std::filesystem::path cached = AddressCatalogue::cachedCatalogue();
    // With no cached catalogue there is no earlier download to keep, so the packaged one is
    // copied, even if this version has done that already.
    if (!Files::exists(cached)) {
        startRoutine(CopyStreamingCatalog(true));
    } else if (!Files::copy(cached, getCatalogOldPath())) {
        Log::error("checkClearOldCatalog error:cannot copy {}", cached.string());
    }
}

Routine AbCatalogUpdate::deleyEnd() {
    co_await seconds(patience);
    *checkEnd = true;
}
