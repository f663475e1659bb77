#pragma once

// Every table of `DataCfg`, in the order of loading: the row type, which is also the file's name, then the function
// that gives the table and, for a keyed table, the type of its keys.
#define CONFIG_TABLES(KEYED, LIST)                                                                        \
    KEYED(cf_aiRankRefresh, cf_aiRankRefreshs, int)                                                       \
    KEYED(cf_ancient_decorate, cf_ancient_decorates, int)                                                 \
    LIST(cf_ancient_step, cf_ancient_steps)                                                               \
    LIST(cf_ancients, cf_ancientss)                                                                       \
    KEYED(cf_collectRanking, cf_collectRankings, int)                                                     \
    LIST(cf_collectRankingReward, cf_collectRankingRewards)                                               \
    LIST(cf_collectRankingStageReward, cf_collectRankingStageRewards)                                     \
    LIST(cf_creatorGet, cf_creatorGets)                                                                   \
    LIST(cf_creatorGift, cf_creatorGifts)                                                                 \
    LIST(cf_dailyEventLib, cf_dailyEventLibs)                                                             \
    KEYED(cf_gift, cf_gifts, int)                                                                         \
    LIST(cf_giftBranchReward, cf_giftBranchRewards)                                                       \
    KEYED(cf_myItems, cf_myItemss, MyItemType)                                                            \
    LIST(cf_rankGoldBlackScore, cf_rankGoldBlackScores)                                                   \
    LIST(cf_robotName, cf_robotNames)                                                                     \
    KEYED(cf_slotBuyPrice, cf_slotBuyPrices, int)                                                         \
    LIST(cf_slotProbability, cf_slotProbabilitys)                                                         \
    LIST(cf_slotProbabilityThree, cf_slotProbabilityThrees)                                               \
    LIST(cf_slotReward, cf_slotRewards)                                                                   \
    LIST(cf_slotSortResults, cf_slotSortResultss)                                                         \
    KEYED(cf_starRanking, cf_starRankings, int)                                                           \
    LIST(cf_starRankingReward, cf_starRankingRewards)                                                     \
    LIST(cf_storyBiographyDialog, cf_storyBiographyDialogs)                                               \
    LIST(cf_storyChapter, cf_storyChapters)                                                               \
    LIST(cf_storyDialog, cf_storyDialogs)                                                                 \
    KEYED(cf_storyLang, cf_storyLangs, int)                                                               \
    LIST(cf_storyRandomDialog, cf_storyRandomDialogs)                                                     \
    KEYED(cf_storyRole, cf_storyRoles, int)                                                               \
    LIST(cf_storyRoleBiography, cf_storyRoleBiographys)                                                   \
    KEYED(cf_taskEvent, cf_taskEvents, int)                                                               \
    LIST(cf_teacher, cf_teachers)                                                                         \
    LIST(cf_teacherBig, cf_teacherBigs)                                                                   \
    KEYED(cf_tower, cf_towers, int)                                                                       \
    KEYED(cf_towerBuff, cf_towerBuffs, int)                                                               \
    KEYED(cf_towerLevel, cf_towerLevels, int)                                                             \
    LIST(cf_towerRoom, cf_towerRooms)                                                                     \
    KEYED(cfbt_bagCreatorSlotPrice, cfbt_bagCreatorSlotPrices, int)                                       \
    KEYED(cfbt_bagSlotPrice, cfbt_bagSlotPrices, int)                                                     \
    KEYED(cfbt_battleAreaGoldBlack, cfbt_battleAreaGoldBlacks, BattleType)                                \
    KEYED(cfbt_battleArea, cfbt_battleAreas, BattleType)                                                  \
    KEYED(cfbt_battlePass, cfbt_battlePasss, int)                                                         \
    LIST(cfbt_battlePassLevel, cfbt_battlePassLevels)                                                     \
    LIST(cfbt_dailyTask, cfbt_dailyTasks)                                                                 \
    KEYED(cfbt_exchange, cfbt_exchanges, int)                                                             \
    KEYED(cfbt_levelExp, cfbt_levelExps, int)                                                             \
    KEYED(cfbt_mapCreate, cfbt_mapCreates, BattleType)                                                    \
    LIST(cfbt_map, cfbt_maps)                                                                             \
    LIST(cfbt_orderDays, cfbt_orderDayss)                                                                 \
    LIST(cfbt_orderDirectBuy, cfbt_orderDirectBuys)                                                       \
    KEYED(cfbt_orderEvent, cfbt_orderEvents, int)                                                         \
    KEYED(cfbt_orderQualityChange, cfbt_orderQualityChanges, int)                                         \
    LIST(cfbt_orderQualityCreator, cfbt_orderQualityCreators)                                             \
    LIST(cfbt_orderQuality, cfbt_orderQualitys)                                                           \
    LIST(cfbt_orderRolesProducts, cfbt_orderRolesProductss)                                               \
    LIST(cfbt_orderSpecial, cfbt_orderSpecials)                                                           \
    LIST(cfbt_order, cfbt_orders)                                                                         \
    LIST(cfbt_pass, cfbt_passs)                                                                           \
    KEYED(cfbt_passPeriod, cfbt_passPeriods, int)                                                         \
    KEYED(cfbt_product1Special, cfbt_product1Specials, int)                                               \
    KEYED(cfbt_productBlock, cfbt_productBlocks, int)                                                     \
    LIST(cfbt_productCommon, cfbt_productCommons)                                                         \
    KEYED(cfbt_productCreator, cfbt_productCreators, int)                                                 \
    KEYED(cfbt_productGoldBlack, cfbt_productGoldBlacks, int)                                             \
    KEYED(cfbt_productLine, cfbt_productLines, int)                                                       \
    KEYED(cfbt_productProp, cfbt_productProps, int)                                                       \
    LIST(cfbt_productQualityInfo, cfbt_productQualityInfos)                                               \
    KEYED(cfbt_rewardChoose, cfbt_rewardChooses, int)                                                     \
    KEYED(cfbt_reward, cfbt_rewards, int)                                                                 \
    KEYED(cfbt_stores, cfbt_storess, int)                                                                 \
    LIST(cfbt_storesEnergy, cfbt_storesEnergys)                                                           \
    LIST(cfg_activity_entrance, cfg_activity_entrances)                                                   \
    LIST(cfg_bingo_level, cfg_bingo_levels)                                                               \
    KEYED(cfg_bingo_periods, cfg_bingo_periodss, int)                                                     \
    KEYED(cfg_bingo_rewardPoolInfo, cfg_bingo_rewardPoolInfos, int)                                       \
    KEYED(cfg_collect_exchange, cfg_collect_exchanges, int)                                               \
    KEYED(cfg_collect_lottery, cfg_collect_lotterys, int)                                                 \
    KEYED(cfg_emailActivityRewardLangConfig, cfg_emailActivityRewardLangConfigs, EmailRewardActivityType) \
    LIST(cfg_goldblack_exchange, cfg_goldblack_exchanges)                                                 \
    LIST(cfg_vipLevel, cfg_vipLevels)                                                                     \
    KEYED(cfg_weeklyCard, cfg_weeklyCards, IapGiftType)                                                   \
    LIST(cfg_wishingLevel, cfg_wishingLevels)                                                             \
    KEYED(cfg_wishingPeriods, cfg_wishingPeriodss, int)                                                   \
    KEYED(cfg_wishingReward, cfg_wishingRewards, int)
