#pragma once

// For the few files that handle every table. Others include the rows that they read.

#include "config/rows/ActivityRows.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ChanceRows.h"
#include "config/rows/NotificationRows.h"
#include "config/rows/OfferRows.h"
#include "config/rows/OrderRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RankingRows.h"
#include "config/rows/ReservedRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/RoomRows.h"
#include "config/rows/StoreRows.h"
#include "config/rows/StoryRows.h"
#include "config/rows/TutorialRows.h"
