/*
 * Downloads the pictures that a board needs and keeps a record, so that later runs can skip them.
 * `Load` builds a run, `fetchAll` counts the files and starts the requests, and each file ends in
 * `finishOne`, which reports progress and has `checkEnd` see whether the run is over. Pending
 * callbacks and routines hold shared pointers that keep the run alive. A side board is recorded as
 * a whole in `HasJoinBattles`, the main board's items and roles one by one in two lists.
 */
#include "board/predownload/BattleAllResLoader.h"

#include "assets/catalogue/AbLoadManager.h"
#include "assets/providers/ResourceManager.h"
#include "assets/textures/TextureLoader.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "framework/time/GTimer.h"

namespace {

using IdList = DataCenter::DBList<int>;

void dropListed(std::vector<int>& ids, const IdList& handled) {
    std::erase_if(ids, [&](int id) { return handled.Contains(id); });
}

// The list is saved once, at the end of the run.
void note(IdList& handled, int id) {
    if (!handled.Contains(id)) handled.Add(id, false);
}

}  // namespace

// Keeps only a reference to the row, which must therefore outlive the run.
BattleAllResLoader::BattleAllResLoader(const cfbt_battleArea& cfg, bool canLoadError)
    : cfg(cfg), canLoadError(canLoadError), loadCounter(canLoadError) {}

void BattleAllResLoader::Load(const Ref<Node>& handObj, const cfbt_battleArea& cfg, Callback<> endCall,
                              Callback<> failCall, Callback<float> proCall, bool canLoadError) {
    const std::shared_ptr<BattleAllResLoader> run(new BattleAllResLoader(cfg, canLoadError));
    run->handObj = handObj;
    run->endCall = std::move(endCall);
    run->failCall = std::move(failCall);
    run->proCall = std::move(proCall);

    if (!run->isMainBoard() && DB::BattleArea().HasJoinBattles.Contains(cfg.battleType)) {
        Log::info("HasJoinBattles: {}", cfg.battleType);
    } else {
        run->fetchAll();
    }
    // A run with nothing to fetch never gets to `finishOne`, so the end has to be checked here
    // too.
    run->checkEnd();
}

bool BattleAllResLoader::isMainBoard() const {
    return cfg.battleType == BattleType::battle;
}

void BattleAllResLoader::fetchAll() {
    BoardFiles::ProductsByLine lines = BoardFiles::neededProducts(cfg);
    std::vector<int> roles = BoardFiles::numbersIn(cfg.resRoles);
    std::vector<int> animatedRoles = BoardFiles::numbersIn(cfg.resRolesAnim);
    const std::vector<std::string> scenery = BoardFiles::sceneryNames(cfg.battleType);
    if (isMainBoard()) {
        for (auto& [line, ids] : lines) dropListed(ids, DB::BattleArea().MainBattleDownloadProducts);
        dropListed(roles, DB::BattleArea().MainBattleDownloadRoles);
        dropListed(animatedRoles, DB::BattleArea().MainBattleDownloadRoles);
    }

    // The whole count must stand before the first request: `BoardFiles::fetch` answers at once for
    // a file already on the device, and a run counted piece by piece could look finished after its
    // first file.
    for (const auto& [line, ids] : lines) loadCounter.addLoadCount(static_cast<int>(ids.size()));
    loadCounter.addLoadCount(static_cast<int>(roles.size() + animatedRoles.size() + scenery.size()));

    ResourceManager::Instance().startRoutine(loadProducts(std::move(lines)));
    ResourceManager::Instance().startRoutine(loadRoles(std::move(roles), std::move(animatedRoles)));
    for (const std::string& path : scenery) loadOne(path, {});
}

// The main board has hundreds of files and is fetched while the game starts, so its lists are spread over frames.
Routine BattleAllResLoader::loadProducts(BoardFiles::ProductsByLine lines) {
    const auto self = shared_from_this();
    for (const auto& [line, ids] : lines) {
        for (const int id : ids) {
            loadOne(TextureLoader::productIconName(line, id), [self, id] {
                if (self->isMainBoard()) note(DB::BattleArea().MainBattleDownloadProducts, id);
            });
        }
        if (isMainBoard()) co_await nextFrame();
    }
}

Routine BattleAllResLoader::loadRoles(std::vector<int> roles, std::vector<int> animatedRoles) {
    const auto self = shared_from_this();
    for (const int roleId : roles) {
        loadRolePortrait(roleId);
        if (isMainBoard()) co_await nextFrame();
    }
    for (const int roleId : animatedRoles) {
        loadAnimatedRole(roleId);
        if (isMainBoard()) co_await nextFrame();
    }
}

void BattleAllResLoader::loadRolePortrait(int roleId) {
    loadOne(TextureLoader::roleName(roleId), [self = shared_from_this(), roleId] { self->noteRole(roleId); });
}

// An animated role counts as one file. If its prefab can't be loaded, the portrait takes its place
// and `loadOne` makes the call of `finishOne` instead, so the count still comes out even.
void BattleAllResLoader::loadAnimatedRole(int roleId) {
    const auto self = shared_from_this();
    const auto loaded = [self, roleId](const std::shared_ptr<ProvideHandle>& handle) {
        handle->Release();
        self->finishOne(true, handle->Path);
        self->noteRole(roleId);
    };
    AbLoadManager::CatalogLoad(AbLoadManager::rolePrefabAddress(roleId), AssetType::Template, loaded,
                               [self, roleId] { self->loadRolePortrait(roleId); });
}

void BattleAllResLoader::noteRole(int roleId) const {
    if (isMainBoard()) note(DB::BattleArea().MainBattleDownloadRoles, roleId);
}

// With the default `reloadCount` of 1, a first failure starts a second try with 0, and a second
// failure is final. Only the last try reaches `finishOne`, so a file is counted once however often
// it is tried.
void BattleAllResLoader::loadOne(const std::string& path, Callback<> done, int reloadCount) {
    BoardFiles::fetch(path, [self = shared_from_this(), path, done, reloadCount](bool success) {
        if (!success && reloadCount > 0) {
            Log::error("reload: {}", path);
            return self->loadOne(path, done, reloadCount - 1);
        }
        self->finishOne(success, path);
        done();
    });
}

void BattleAllResLoader::finishOne(bool succ, const std::string& path) {
    if (!succ) Log::error("load fail: {}", path);
    // The callbacks depend on `handObj`, but the counting doesn't, so a run whose node is gone can
    // still finish and save its records.
    if (!succ && handObj) failCall();
    loadCounter.finishOne(succ);
    if (handObj) proCall(loadCounter.getSuccProgress());
    checkEnd();
}

void BattleAllResLoader::checkEnd() {
    // The exchange runs only when the counter is at its end, and from then on `ending` keeps
    // further checks from queueing `end` again. The frame's delay also means that `endCall`
    // doesn't run inside `Load` when there was nothing to fetch.
    if (!loadCounter.isEnd() || std::exchange(ending, true)) return;
    GTimer::ins().addFrameDelay([self = shared_from_this()] { self->end(); }, 1, "BattleAllResLoader end delay");
}

void BattleAllResLoader::end() {
    if (handObj) endCall();
    DataCenter::BattleArea& saved = DB::BattleArea();
    if (isMainBoard()) {
        saved.MainBattleDownloadProducts.Save();
        saved.MainBattleDownloadRoles.Save();
    }
    // Where errors are allowed, reaching the end doesn't prove that the files arrived, so the
    // board isn't recorded and a later run goes through its files again.
    if (!canLoadError) saved.HasJoinBattles.AddOnce(cfg.battleType);
}
