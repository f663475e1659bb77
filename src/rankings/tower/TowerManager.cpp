#include "rankings/tower/TowerManager.h"

#include "config/enums/MyItemType.h"
#include "data/player/User.h"

int TowerManager::getBuffValue(MyItemType tp) const {
    return tp > MyItemType::_BuffStart && tp < MyItemType::_BuffEnd ? DB::User().getItem(tp) : 0;
}
