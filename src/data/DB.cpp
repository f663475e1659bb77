/*
 * Creates the modules of the save and hands them out by type. An accessor goes through a cached
 * reference; on a module's first use it is looked up by name, and if no modules exist yet they are
 * created and the local data is loaded. Code that calls Init itself must also see to the loading,
 * because the accessors load only when they find no modules.
 */
#include "data/DB.h"

#include "data/modules/activities/BattlePass.h"
#include "data/modules/activities/CreatorGet.h"
#include "data/modules/activities/DailyEvent.h"
#include "data/modules/activities/DailyTask.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/activities/TaskEvent.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/Exchange.h"
#include "data/modules/board/GoldBlack.h"
#include "data/modules/board/MapCreate.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/OrderEvent.h"
#include "data/modules/board/Products.h"
#include "data/modules/board/Repo.h"
#include "data/modules/board/StoreProduct.h"
#include "data/modules/chance/Bingo.h"
#include "data/modules/chance/CollectExchangeActivity.h"
#include "data/modules/chance/CollectLotteryActivity.h"
#include "data/modules/chance/Slot.h"
#include "data/modules/chance/Wishing.h"
#include "data/modules/offers/CreatorGift.h"
#include "data/modules/offers/Gift.h"
#include "data/modules/offers/WeeklyCard.h"
#include "data/modules/rankings/AIRankRefresh.h"
#include "data/modules/rankings/CollectRankingActivity.h"
#include "data/modules/rankings/RankGoldBlackScore.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/Account.h"
#include "data/player/Ads.h"
#include "data/player/Ancient.h"
#include "data/player/Email.h"
#include "data/player/Store.h"
#include "data/player/Story.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "data/player/Vip.h"
#include "data/store/DelayCallBack.h"
#include "data/sync/DataManager.h"
#include "platform/core/PerRun.h"

namespace {

// Saves looking a module up by its name at every use.
template <class Module>
PerRun<Ref<Module>> known;

// Returns the module, opening the save first if need be. The cache is one variable for each module
// type, so later calls skip both the readiness check and the lookup by name.
template <class Module>
Module& fetch() {
    Ref<Module>& module = *known<Module>;
    if (!module) {
        if (!DB::isReady()) {
            // Creation comes before loading, so that the stored values land in existing modules
            // and replace their defaults.
            DB::Init();
            DataManager::I().LoadLocalData();
        }
        // The cast is unchecked: it relies on the entry under this name having been created as
        // this very type.
        module = &static_cast<Module&>(DataManager::I().DictCls.at(std::string(nameOf<Module>()))->GetData());
    }
    return *module;
}

}  // namespace

void DB::Init() {
    if (isReady()) return;
#define CREATE(Module) DataManager::I().Create<DataCenter::Module>();
    SAVE_MODULES(CREATE)
    DataCenter::DelayCallBack::Init();
}

bool DB::isReady() {
    // True once modules exist, which does not tell whether the local data has been read into them.
    return !DataManager::I().DictCls.empty();
}

#define ACCESSOR(Module)                    \
    DataCenter::Module& DB::Module() {      \
        return fetch<DataCenter::Module>(); \
    }
SAVE_MODULES(ACCESSOR)
