#include "rankings/collect/CollectRankingActivityCollectFinish.h"

COMPONENT(CollectRankingActivityCollectFinish);
