// Which periods of every timed feature are open on each day of the years that the content plans for. Each day the
// game's clock is set to noon and the feature's own rule is asked: its dates, its weekdays or the board it follows.

#include "lab/check/Calendar.h"

#include <set>

#include "config/rows/ActivityRows.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ChanceRows.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "data/records/TaskEventData.h"
#include "enums/BattlePassType.h"
#include "enums/BattlePropertyType.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "lab/check/Inspection.h"
#include "platform/core/DateTime.h"
#include "platform/core/Lists.h"

namespace Check {

namespace {

const DateTime firstDay(2026, 1, 1);
// The last day is walked too, which makes 3652 days: ten years of 365 and the leap days of 2028
// and 2032.
const DateTime lastDay(2035, 12, 31);

// When a feature means to run.
enum class Runs {
    // On every day.
    Always,
    // On every day from its first period on; a feature may begin in a later week.
    FromItsFirstPeriod,
    // Only when something else runs, such as a board of its own: no day is owed.
    WhenDue,
};

// One stretch of a feature's life, usually one row of its table. isOpen takes no date: it reads
// the game's clock, so the clock must be set before it is asked. The id must be unique within its
// feature, because it decides whether checkWhole has already run.
struct Period {
    std::string id;
    std::function<bool()> isOpen;
    // Reports what the period lacks; run once, on its first open day.
    std::function<void()> checkWhole;
};

// What the daily walk needs to know of a feature. The functions hold references to the rows in
// Tables and to the Calendar, so both must outlive it. The builders name these fields in
// designated initializers, which must follow the order of declaration here.
struct Feature {
    std::string name;
    Runs runs = Runs::Always;
    // Whether two of its periods may run on one day (offers of several prices do).
    bool mayOverlap = false;
    std::vector<Period> periods;
    // Days on which it should run whatever its periods say; by default, see `runs`.
    std::function<bool()> isDue;
};

// Holds the open days of one feature as runs of days, to report them in a line each.
class DayRuns {
public:
    // Days must come in ascending order and once each, since a day is compared with the end of the
    // last run alone. Adding the 1st, 2nd, 3rd and 7th leaves two runs, 1 to 3 and 7 to 7, and a
    // count of 4.
    void add(const DateTime& day) {
        if (!runs.empty() && runs.back().second.addDays(1) == day) {
            runs.back().second = day;
        } else {
            runs.emplace_back(day, day);
        }
        ++count;
    }

    // Names the earliest runs, at most `most` of them, and counts the rest. Six runs with the
    // default give four ranges and "and 2 more"; a run of one day is written as that day alone.
    std::string describe(size_t most = 4) const {
        std::vector<std::string> parts;
        for (size_t i = 0; i < std::min(runs.size(), most); ++i) {
            const auto& [from, to] = runs[i];
            parts.push_back(from == to ? from.format("yyyy.M.d")
                                       : from.format("yyyy.M.d") + " to " + to.format("yyyy.M.d"));
        }
        if (runs.size() > most) parts.push_back(fmt::format("and {} more", runs.size() - most));
        return strings::join(parts, ", ");
    }

    // The number of days added, not of runs.
    int count = 0;

private:
    // First and last day of each run, both included.
    std::vector<std::pair<DateTime, DateTime>> runs;
};

// Gathers once what the periods are checked against, the reward ids and the text keys, and turns
// each kind of lack into a report at the row and column that named it.
class Calendar {
public:
    explicit Calendar(Inspection& inspection) : inspection(inspection) {
        for (const auto& reward : inspection.rows<cfbt_reward>()) rewards.insert(reward.id);
        // Texts are looked up in the English keys alone. The pointer leads into the inspection's
        // content, which must therefore outlive the calendar; at() throws when that language is
        // not loaded.
        texts = &inspection.content.textKeysByLanguage.at("English");
    }

    void expectReward(int id, const Place& place, std::string_view column) {
        // An id of 0 is reported like an unknown one, so a caller whose column may hold 0 for no
        // reward has to test for that first.
        inspection.expect(id > 0 && rewards.contains(id), place, column,
                          fmt::format("its period pays reward {}, which there is not", id));
    }
    void expectText(const std::string& key, const Place& place, std::string_view column) {
        inspection.expect(!key.empty() && texts->contains(key), place, column,
                          fmt::format("its period shows the text \"{}\", which there is not", key));
    }
    void expectPicture(const std::string& file, const Place& place, std::string_view column) {
        inspection.expect(inspection.content.has(file), place, column,
                          fmt::format("its period shows {}, which there is not", file));
    }
    void expectRows(size_t count, const Place& place, std::string_view what) {
        inspection.expect(count > 0, place, "id", fmt::format("its period has no {}", what));
    }

    Inspection& inspection;
    std::set<int> rewards;
    const std::set<std::string>* texts = nullptr;
};

Inspection& inspection(Calendar& calendar) {
    return calendar.inspection;
}

// The game's own reading of a range of dates, its first and last day included. A range that does not read is never
// open, as in the game. Each range is read once: the days are many.
bool datesHold(const std::string& range) {
    // Kept for the life of the process, so a range is taken to have the same two stamps whatever
    // day the clock shows. A range that could not be read is stored as an empty optional and is
    // not tried again.
    static std::map<std::string, std::optional<std::pair<int64_t, int64_t>>> read;
    auto found = read.find(range);
    if (found == read.end()) {
        std::optional<std::pair<int64_t, int64_t>> stamps;
        try {
            const std::vector<std::string> ends = strings::split(range, '-');
            if (ends.size() >= 2 && !range.empty()) {
                // The results of these two calls are dropped. They matter for their exceptions: a
                // throw from either one skips the emplace, and the range stays without stamps.
                DateTimeExtend::ToDateTime(ends[0]);
                DateTimeExtend::ToDateTime(ends[1]);
                stamps.emplace(GUtils::getTimestamp(range, false), GUtils::getTimestamp(range, true));
            }
        } catch (const std::exception&) {
        }
        found = read.emplace(range, stamps).first;
    }
    const int64_t now = GTimeServer::GetLocalTimeStamp();
    // The interval is half open: the first stamp belongs to the range, the second is already
    // outside it. A range without stamps is false before they are read.
    return found->second && found->second->first <= now && now < found->second->second;
}

// A row without weekdays is not limited by them, so an empty list holds on each day.
bool weekdaysHold(const std::string& days) {
    return days.empty() || GTimeUtils::IsTimeBetweenWeekRange(days, '|');
}

// The board rule of a row: its dates, when it has any, and its weekdays.
bool boardDatesHold(const cfbt_battleArea& board) {
    // Emptiness has to be tested here, because datesHold is false for an empty range, while a
    // board without dates is bound by its weekdays alone.
    return (board.openTime.empty() || datesHold(board.openTime)) && weekdaysHold(board.openWeekTime);
}

// The time board that runs by its dates, as the game finds it.
const Placed<cfbt_battleArea>* currentTimeBoard(const std::vector<Placed<cfbt_battleArea>>& boards) {
    // The first match in table order wins, so at most one time board is current even when the
    // dates of two hold. The result points into `boards`; the ribbon race compares it by address,
    // which works because both sides use the same list in Tables.
    for (const auto& board : boards) {
        if (board.battlePropertyType == BattlePropertyType::Time && boardDatesHold(board)) return &board;
    }
    // No time board runs now; the callers take null for an ordinary answer, not for a fault.
    return nullptr;
}

// Makes a feature with one period for each row, for tables whose date column is called OpenTime.
// The periods keep references to the rows, so `rows` must be a list that lives through the whole
// walk, not a temporary.
template <class Row>
Feature periodsOf(Calendar& calendar, std::string name, Runs runs, const std::vector<Placed<Row>>& rows,
                  std::function<void(const Placed<Row>&)> checkWhole) {
    Feature feature{.name = std::move(name), .runs = runs};
    for (const auto& row : rows) {
        // checkWhole is copied into each period, since the parameter is gone once this function
        // returns. The row is held by reference.
        feature.periods.push_back(
            {row.place.row, [&row] { return datesHold(row.OpenTime); }, [&row, checkWhole] { checkWhole(row); }});
    }
    (void)calendar;
    return feature;
}

// The texts and the picture that bingo, exchange and lottery have in common. The reports name the
// columns as these three tables call them, so a table with other names cannot use it as it is.
void checkChanceGame(Calendar& calendar, const Place& place, const std::string& name, const std::string& picture,
                     const std::string& token) {
    calendar.expectText(name, place, "activityName");
    calendar.expectText(token, place, "consumeTypeDes");
    calendar.expectPicture(fmt::format("ActivityBg/{}.png", picture), place, "activityBgName");
}

// Holds the rows of each table that the features read, loaded once. Periods refer to these
// elements and the time board is told apart by its address, so the lists must be neither changed
// nor copied while the features are in use.
struct Tables {
    explicit Tables(const Inspection& inspection)
        : goldPass(inspection.rows<cfbt_passPeriod>()),
          goldPassLevels(inspection.rows<cfbt_pass>()),
          passes(inspection.rows<cfbt_battlePass>()),
          passLevels(inspection.rows<cfbt_battlePassLevel>()),
          wishing(inspection.rows<cfg_wishingPeriods>()),
          wishingLevels(inspection.rows<cfg_wishingLevel>()),
          bingo(inspection.rows<cfg_bingo_periods>()),
          exchange(inspection.rows<cfg_collect_exchange>()),
          lottery(inspection.rows<cfg_collect_lottery>()),
          boards(inspection.rows<cfbt_battleArea>()),
          ribbonRaces(inspection.rows<cf_collectRanking>()),
          ribbonRewards(inspection.rows<cf_collectRankingReward>()),
          orderRaces(inspection.rows<cf_starRanking>()),
          orderRaceRewards(inspection.rows<cf_starRankingReward>()),
          dailyEvents(inspection.rows<cf_dailyEventLib>()),
          gifts(inspection.rows<cf_gift>()),
          weeklyCards(inspection.rows<cfg_weeklyCard>()),
          towerWeeks(inspection.rows<cf_tower>()),
          towerLevels(inspection.rows<cf_towerLevel>()),
          towerRooms(inspection.rows<cf_towerRoom>()) {}

    std::vector<Placed<cfbt_passPeriod>> goldPass;
    std::vector<Placed<cfbt_pass>> goldPassLevels;
    std::vector<Placed<cfbt_battlePass>> passes;
    std::vector<Placed<cfbt_battlePassLevel>> passLevels;
    std::vector<Placed<cfg_wishingPeriods>> wishing;
    std::vector<Placed<cfg_wishingLevel>> wishingLevels;
    std::vector<Placed<cfg_bingo_periods>> bingo;
    std::vector<Placed<cfg_collect_exchange>> exchange;
    std::vector<Placed<cfg_collect_lottery>> lottery;
    std::vector<Placed<cfbt_battleArea>> boards;
    std::vector<Placed<cf_collectRanking>> ribbonRaces;
    std::vector<Placed<cf_collectRankingReward>> ribbonRewards;
    std::vector<Placed<cf_starRanking>> orderRaces;
    std::vector<Placed<cf_starRankingReward>> orderRaceRewards;
    std::vector<Placed<cf_dailyEventLib>> dailyEvents;
    std::vector<Placed<cf_gift>> gifts;
    std::vector<Placed<cfg_weeklyCard>> weeklyCards;
    std::vector<Placed<cf_tower>> towerWeeks;
    std::vector<Placed<cf_towerLevel>> towerLevels;
    std::vector<Placed<cf_towerRoom>> towerRooms;
};

Feature goldPass(Calendar& calendar, const Tables& tables) {
    Feature feature{.name = "gold pass"};
    // Taken from the last row, which relies on the levels being sorted by period. An empty table
    // gives 0, and the check then finds no levels and says so.
    const int lastPeriod = tables.goldPassLevels.empty() ? 0 : tables.goldPassLevels.back().period;
    for (const auto& row : tables.goldPass) {
        // lastPeriod is a local and must be captured by copy. The other captures reach through
        // references to objects of checkCalendar, which are still there when the period is asked.
        feature.periods.push_back({row.place.row, [&row] { return datesHold(row.openTime); },
                                   [&, lastPeriod] {
                                       // A period past the last one of the levels plays the last one's.
                                       const int period = std::min(row.id, lastPeriod);
                                       // With levels up to period 12, row 5 counts the levels of
                                       // 5, and row 15 counts those of 12.
                                       size_t levels = 0;
                                       for (const auto& level : tables.goldPassLevels) {
                                           if (level.period != period) continue;
                                           ++levels;
                                           calendar.expectReward(level.freeReward, level.place, "freeReward");
                                           // The paid reward is required on each level of the gold
                                           // pass; checkPassWhole, in contrast, lets a level have
                                           // none.
                                           calendar.expectReward(level.paidReward, level.place, "paidReward");
                                       }
                                       calendar.expectRows(levels, row.place, "levels");
                                       calendar.expectText(row.name, row.place, "name");
                                       calendar.expectText(row.expDesc, row.place, "expDesc");
                                       calendar.expectPicture(row.icon, row.place, "icon");
                                   }});
    }
    return feature;
}

// Checks one row of cfbt_battlePass, whichever of the two types it has. Its levels must carry
// exactly its id as their period; there is no falling back to an earlier period as in the gold
// pass.
void checkPassWhole(Calendar& calendar, const Tables& tables, const Placed<cfbt_battlePass>& row) {
    size_t levels = 0;
    for (const auto& level : tables.passLevels) {
        if (level.period != row.id) continue;
        ++levels;
        calendar.expectReward(level.freeReward, level.place, "freeReward");
        // A paidReward of 0 means that the level has no paid reward; another value must be a known
        // one.
        if (level.paidReward != 0) calendar.expectReward(level.paidReward, level.place, "paidReward");
    }
    calendar.expectRows(levels, row.place, "levels");
    calendar.expectText(row.name, row.place, "name");
    calendar.expectText(row.desc, row.place, "desc");
    calendar.expectPicture(row.icon, row.place, "icon");
}

// The pass of the time board follows the board that runs by its dates; the wishing pass runs on its own.
Feature levelPass(Calendar& calendar, const Tables& tables, BattlePassType type) {
    const bool followsBoard = type == BattlePassType::TimePass;
    Feature feature{.name = followsBoard ? "time pass" : "wishing pass"};
    for (const auto& row : tables.passes) {
        if (row.type != type) continue;
        const auto isOpen = [&tables, &row, followsBoard] {
            if (followsBoard) {
                const auto* board = currentTimeBoard(tables.boards);
                // The dates of the row are not enough for the time pass: it is closed while
                // another board is current, or none.
                if (!board || board->battleType != row.battleType) return false;
            }
            // Weekdays take precedence: when a row has them, its openTime is not read at all.
            return row.weekTime.empty() ? datesHold(row.openTime) : weekdaysHold(row.weekTime);
        };
        feature.periods.push_back({row.place.row, isOpen, [&] { checkPassWhole(calendar, tables, row); }});
    }
    // Without isDue the default Runs::Always would apply, and each day without a time board would
    // count as a gap. The wishing pass leaves isDue unset and so is owed every day.
    if (followsBoard) {
        // It is owed while a time board that has a pass of its own runs.
        feature.isDue = [&tables, type] {
            const auto* board = currentTimeBoard(tables.boards);
            // A board for which no pass of this type is listed owes nothing. When one is listed
            // but closed by its own dates, the day is due and becomes a gap.
            return board && std::ranges::any_of(tables.passes, [&](const auto& row) {
                       return row.type == type && row.battleType == board->battleType;
                   });
        };
    }
    return feature;
}

Feature wishing(Calendar& calendar, const Tables& tables) {
    Feature feature{.name = "wishing"};
    for (const auto& row : tables.wishing) {
        feature.periods.push_back({row.place.row, [&row] { return datesHold(row.openTime); },
                                   [&] {
                                       // The levels name their period by the row's ID; none at all
                                       // is reported as a period without levels.
                                       const auto levels =
                                           std::ranges::count(tables.wishingLevels, row.ID, &cfg_wishingLevel::periods);
                                       calendar.expectRows(static_cast<size_t>(levels), row.place, "levels");
                                       calendar.expectText(row.activityName, row.place, "activityName");
                                       inspection(calendar).expect(!row.chooseRewardList.empty(), row.place,
                                                                   "chooseRewardList", "its period offers nothing");
                                   }});
    }
    return feature;
}

// The ribbon race runs while the time board that names it runs.
Feature ribbonRace(Calendar& calendar, const Tables& tables) {
    Feature feature{.name = "ribbon race", .runs = Runs::WhenDue};
    for (const auto& board : tables.boards) {
        // Boards that name no race get no period, so their days count neither as open nor as a
        // gap.
        if (board.battlePropertyType != BattlePropertyType::Time || board.collectActivityId <= 0) continue;
        // The board is part of the id because two boards may name the same race. With the race
        // alone as the id, the second board's period would be taken for checked already and its
        // own link would go unread.
        feature.periods.push_back({fmt::format("{} (board {})", board.collectActivityId, board.place.row),
                                   [&tables, &board] { return currentTimeBoard(tables.boards) == &board; },
                                   [&] {
                                       const auto* race =
                                           findBy(tables.ribbonRaces, &cf_collectRanking::id, board.collectActivityId);
                                       inspection(calendar).expect(race != nullptr, board.place, "collectActivityId",
                                                                   "its board names a race that there is not");
                                       // The name and the prizes are read through the race, so
                                       // nothing further can be checked without it.
                                       if (!race) return;
                                       calendar.expectText(race->name, race->place, "name");
                                       size_t prizes = 0;
                                       for (const auto& prize : tables.ribbonRewards) {
                                           if (prize.period != race->id) continue;
                                           ++prizes;
                                           calendar.expectReward(prize.rewardId, prize.place, "rewardId");
                                       }
                                       calendar.expectRows(prizes, race->place, "rank prizes");
                                   }});
    }
    return feature;
}

// The order race runs on the weekdays of its rows.
Feature orderRace(Calendar& calendar, const Tables& tables) {
    // It is owed every day and may not overlap, so the rows must share out the week: a weekday
    // that no row lists becomes a gap, and one that two rows list becomes an overlap.
    Feature feature{.name = "order race"};
    for (const auto& row : tables.orderRaces) {
        feature.periods.push_back({row.place.row,
                                   [&row] {
                                       const int today = GTimeServer::Now().dayOfWeek();
                                       return std::ranges::find(row.startTime, today) != row.startTime.end();
                                   },
                                   [&] {
                                       calendar.expectText(row.name, row.place, "name");
                                       // The prizes are not tied to a row, so the whole prize
                                       // table is gone through again for each row that opens.
                                       calendar.expectRows(tables.orderRaceRewards.size(), row.place, "prizes");
                                       for (const auto& prize : tables.orderRaceRewards)
                                           calendar.expectReward(prize.rewardId, prize.place, "rewardId");
                                   }});
    }
    return feature;
}

// A dated event stands in for the drawn ones on its days; on the others each board draws from its own.
Feature dailyEvents(Calendar& calendar, const Tables& tables) {
    // Several boards draw on the same day, and a dated event may run beside them, so overlapping
    // is expected here.
    Feature feature{.name = "daily events", .mayOverlap = true};
    std::set<BattleType> boards;
    for (const auto& row : tables.dailyEvents) boards.insert(row.battleType);
    for (const BattleType board : boards) {
        // The answer does not depend on the clock: a board with at least one undated row of the
        // normal type is open on each day of the walk, and one without is open on none.
        const auto drawn = [&tables, board] {
            return std::ranges::any_of(tables.dailyEvents, [&](const auto& row) {
                return row.battleType == board && row.openTime.empty() &&
                       row.type == static_cast<int>(DailyEventType::Normal);
            });
        };
        // There is nothing left to check on opening, because the undated rows are checked below
        // while the feature is being built.
        feature.periods.push_back({fmt::format("drawn on board {}", static_cast<int>(board)), drawn, [] {}});
    }
    for (const auto& row : tables.dailyEvents) {
        const auto whole = [&] {
            calendar.expectReward(row.rewardId, row.place, "rewardId");
            calendar.expectText(row.name, row.place, "name");
            calendar.expectText(row.desc, row.place, "desc");
            inspection(calendar).expect(!row.taskEventIds.empty() && row.taskEventCount > 0, row.place, "taskEventIds",
                                        "its period sets no tasks");
        };
        // An undated row has no opening day of its own that could set off its check, so it is
        // checked at once and gets no period.
        if (row.openTime.empty()) {
            whole();
            continue;
        }
        // The prefix keeps these ids apart from those of the drawn periods, which share the
        // feature's set of checked ids.
        feature.periods.push_back({"dated " + row.place.row, [&row] { return datesHold(row.openTime); }, whole});
    }
    return feature;
}

// Each gear of offers runs by the dates of its rows, several prices at once.
std::vector<Feature> giftOffers(const Tables& tables) {
    std::map<GiftGearType, Feature> byGear;
    for (const auto& row : tables.gifts) {
        // The first row of a gear creates its feature; later rows add to it and set the same name
        // and flag again. Since `runs` stays at its default, each gear is owed every day.
        Feature& feature = byGear[row.giftGearType];
        feature.name = fmt::format("gift offers {}", enumName(row.giftGearType));
        feature.mayOverlap = true;
        // Only the dates count for an offer here; opening it sets off no further check.
        feature.periods.push_back({row.place.row, [&row] { return datesHold(row.openTime); }, [] {}});
    }
    std::vector<Feature> features;
    // The features can be moved out because byGear is dropped right after. The map's order makes
    // them come out sorted by gear.
    for (auto& [gear, feature] : byGear) features.push_back(std::move(feature));
    return features;
}

// A weekly card is sold every day; its days are counted from the purchase.
Feature weeklyCards(Calendar& calendar, const Tables& tables) {
    Feature feature{.name = "weekly cards", .mayOverlap = true};
    for (const auto& row : tables.weeklyCards) {
        // Always open, so the check of each card runs on the first day of the walk and no gap can
        // arise while the table has a row.
        feature.periods.push_back({row.place.row, [] { return true; },
                                   [&] {
                                       calendar.expectReward(row.rewardId, row.place, "rewardId");
                                       // Colons part the periods of a card, and each period lists
                                       // one reward for each day. With a durationDay of 7, a
                                       // period that lists six is reported as paying 6 days of 7,
                                       // and its six rewards are still checked.
                                       for (const std::string& period : strings::split(row.dayRewardList, ':')) {
                                           const std::vector<int> days = numbersIn(period);
                                           inspection(calendar).expect(std::ssize(days) == row.durationDay, row.place,
                                                                       "dayRewardList",
                                                                       fmt::format("a period pays {} days of {}",
                                                                                   days.size(), row.durationDay));
                                           for (const int day : days)
                                               calendar.expectReward(day, row.place, "dayRewardList");
                                       }
                                       for (const std::string& text : strings::split(row.extraDesList, '|'))
                                           calendar.expectText(text, row.place, "extraDesList");
                                   }});
    }
    return feature;
}

// The tower runs a week at a time on the first row whose dates and weekdays hold; its rooms keep dates of their own.
Feature towerWeeks(Calendar& calendar, const Tables& tables) {
    Feature feature{.name = "tower weeks"};
    for (const auto& row : tables.towerWeeks) {
        const auto isOpen = [&row] {
            // Absent dates and empty ones both mean no limit by date, and the weekdays decide
            // alone. Overlaps are not allowed, so two rows that hold on one day are reported
            // although the first would be used.
            const auto dates = row.getOpenTime();
            return (!dates || dates->empty() || datesHold(*dates)) && weekdaysHold(row.getOpenWeekTime());
        };
        feature.periods.push_back({row.place.row, isOpen, [&] {
                                       // The levels carry no link to a week here, so the whole
                                       // table is checked for each row that opens.
                                       calendar.expectRows(tables.towerLevels.size(), row.place, "levels");
                                       for (const auto& level : tables.towerLevels) {
                                           // A level may go without a reward, which is written as
                                           // 0.
                                           if (level.rewardId != 0)
                                               calendar.expectReward(level.rewardId, level.place, "rewardId");
                                       }
                                       for (const std::string& step : strings::split(row.stepRewards, '|')) {
                                           const std::vector<int> fields = numbersIn(step, ',');
                                           // The second field of a step is the reward. A step
                                           // "10,501" checks reward 501; a step of one field
                                           // passes on 0, which expectReward reports, so a step
                                           // that is too short shows up as a lacking reward.
                                           calendar.expectReward(fields.size() > 1 ? fields[1] : 0, row.place,
                                                                 "stepRewards");
                                       }
                                   }});
    }
    return feature;
}

Feature towerRooms(Calendar& calendar, const Tables& tables) {
    Feature feature{.name = "tower rooms", .runs = Runs::WhenDue, .mayOverlap = true};
    for (const auto& row : tables.towerRooms) {
        // Absent dates become an empty range, which never holds. Unlike a tower week, a room
        // without dates therefore counts as not open, and its text is not checked.
        feature.periods.push_back({row.place.row, [&row] { return datesHold(row.getOpenTime().value_or("")); },
                                   [&] { calendar.expectText(row.unlockDesc, row.place, "unlockDesc"); }});
    }
    return feature;
}

}  // namespace

// Builds the features, walks the days while keeping a tally for each feature, and reports gaps and
// overlaps at the end. What a period lacks is reported during the walk, on its first open day, so
// a period that never opens in these years is not checked for it. The clock is left at noon of the
// last day.
std::vector<CalendarLine> checkCalendar(Inspection& inspection, const std::function<void(int64_t)>& setUtcSeconds) {
    // The calendar and the tables are referred to by the features built below, so they must be
    // declared before them and stay until the walk is over.
    Calendar calendar(inspection);
    const Tables tables(inspection);
    std::vector<Feature> features;
    features.push_back(goldPass(calendar, tables));
    features.push_back(levelPass(calendar, tables, BattlePassType::TimePass));
    features.push_back(levelPass(calendar, tables, BattlePassType::WishingPass));
    features.push_back(wishing(calendar, tables));
    features.push_back(
        periodsOf<cfg_bingo_periods>(calendar, "bingo", Runs::FromItsFirstPeriod, tables.bingo, [&](const auto& row) {
            checkChanceGame(calendar, row.place, row.activityName, row.activityBgName, row.consumeTypeDes);
            // Each listed pool must be a known reward id.
            for (const int pool : numbersIn(row.endRewardPool)) calendar.expectReward(pool, row.place, "endRewardPool");
        }));
    features.push_back(periodsOf<cfg_collect_exchange>(
        calendar, "exchange", Runs::FromItsFirstPeriod, tables.exchange, [&](const auto& row) {
            checkChanceGame(calendar, row.place, row.activityName, row.activityBgName, row.consumeTypeDes);
            // One of the two lists is enough; a report follows only when both are empty.
            inspection.expect(!row.lotteryRewardItemList.empty() || !row.lotteryRewardProductList.empty(), row.place,
                              "lotteryRewardItemList", "its period offers nothing");
        }));
    features.push_back(periodsOf<cfg_collect_lottery>(
        calendar, "lottery", Runs::FromItsFirstPeriod, tables.lottery, [&](const auto& row) {
            checkChanceGame(calendar, row.place, row.activityName, row.activityBgName, row.consumeTypeDes);
            inspection.expect(!row.lotteryRewardItemList.empty() || !row.lotteryRewardProductList.empty(), row.place,
                              "lotteryRewardItemList", "its period offers nothing");
        }));
    features.push_back(ribbonRace(calendar, tables));
    features.push_back(orderRace(calendar, tables));
    features.push_back(dailyEvents(calendar, tables));
    // Adds one feature for each gear found in the table, so the number of features is not fixed,
    // and a gear without rows does not appear at all.
    for (Feature& gear : giftOffers(tables)) features.push_back(std::move(gear));
    features.push_back(weeklyCards(calendar, tables));
    features.push_back(towerWeeks(calendar, tables));
    features.push_back(towerRooms(calendar, tables));

    // What the walk has found for one feature: its open days, the due days without a period, and
    // the days of each overlap, filed under the joined ids of the periods involved.
    struct Tally {
        DayRuns open, gaps;
        std::map<std::string, DayRuns> overlaps;
        std::set<std::string> checked;
        bool hasBegun = false;
    };
    // Made after the last feature is added, because tally i belongs to feature i.
    std::vector<Tally> tallies(features.size());
    // Ascending order matters twice: DayRuns joins neighbouring days, and hasBegun must not be set
    // by a later period before the earlier days are judged.
    for (DateTime day = firstDay; day <= lastDay; day = day.addDays(1)) {
        // The clock must move before a period is asked, as isOpen and isDue read it. Noon stands
        // well away from both ends of the day.
        setUtcSeconds(day.addHours(12).stamp());
        for (size_t i = 0; i < features.size(); ++i) {
            const Feature& feature = features[i];
            Tally& tally = tallies[i];
            std::vector<const Period*> open;
            for (const Period& period : feature.periods) {
                if (period.isOpen()) open.push_back(&period);
            }
            for (const Period* period : open) {
                // insert succeeds only the first time an id is seen, which keeps a period of
                // thirty days from reporting the same lack thirty times.
                if (tally.checked.insert(period->id).second) period->checkWhole();
            }
            // Once set it stays set. If the first period runs from the 5th to the 11th and the
            // next begins on the 13th, the 12th is a gap, while the days before the 5th are not.
            tally.hasBegun |= !open.empty();
            // A feature's own isDue replaces `runs` entirely; the two are not combined.
            const bool isDue = feature.isDue ? feature.isDue()
                                             : feature.runs == Runs::Always ||
                                                   (feature.runs == Runs::FromItsFirstPeriod && tally.hasBegun);
            if (!open.empty()) tally.open.add(day);
            if (open.empty() && isDue) tally.gaps.add(day);
            if (open.size() > 1 && !feature.mayOverlap) {
                std::vector<std::string> ids;
                for (const Period* period : open) ids.push_back(period->id);
                // Three periods open together make one entry for all three, not one for each pair.
                // The same periods on later days add to the same entry.
                tally.overlaps[strings::join(ids, " and ")].add(day);
            }
        }
    }

    std::vector<CalendarLine> lines;
    for (size_t i = 0; i < features.size(); ++i) {
        const Feature& feature = features[i];
        const Tally& tally = tallies[i];
        // Reporting waits until the walk is over, so a gap of many days becomes one line with its
        // runs instead of a report for each day.
        if (tally.gaps.count > 0) {
            inspection.report("calendar", fmt::format("{}: no period is open on {} days: {}", feature.name,
                                                      tally.gaps.count, tally.gaps.describe()));
        }
        for (const auto& [ids, days] : tally.overlaps) {
            inspection.report("calendar", fmt::format("{}: periods {} are open together on {} days: {}", feature.name,
                                                      ids, days.count, days.describe()));
        }
        // A day with several open periods counts once in the days. The number of checked ids
        // equals the number of periods that were open at least once.
        lines.push_back({feature.name, tally.open.count, static_cast<int>(tally.checked.size())});
    }
    return lines;
}

}  // namespace Check
