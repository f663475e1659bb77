// What the game takes for granted about rooms, levels, guides, the store, the constants and the user groups.

#include "config/cf_const.h"
#include "config/labels/UserLabelConfigLoader.h"
#include "config/rows/RewardRows.h"
#include "config/rows/RoomRows.h"
#include "config/rows/StoreRows.h"
#include "config/rows/TutorialRows.h"
#include "lab/check/Inspection.h"
#include "platform/core/Lists.h"

namespace Check {

namespace {

using Room = Placed<cf_ancients>;
using Step = Placed<cf_ancient_step>;

// As a nextGroup it means that a step names no group to follow. The walk in checkStepsAreReached
// stops when it is left with this value.
constexpr int noNextGroup = -1;
// The gold pass's five cells come first.
constexpr int firstPricedBagSlot = 6;

// Rows that the game takes by key, even while their feature is closed.
constexpr std::pair<std::string_view, int> assumedRows[] = {
    {"cf_collectRanking", 1},
    {"cfbt_passPeriod", 1},
    {"cfbt_battlePass", 1},
    {"cf_starRanking", 0},
    {"cf_towerLevel", 0},
    {"cf_towerLevel", 1},
    {"cfg_weeklyCard", 12},
    {"cfg_weeklyCard", 13},
    {"cfbt_levelExp", 1},
    {"cfbt_bagSlotPrice", firstPricedBagSlot},
    {"cfbt_bagCreatorSlotPrice", 1},
};
constexpr std::string_view tablesNeedingARow[] = {"cf_tower", "cf_towerRoom", "cf_rankGoldBlackScore", "cf_ancients"};

// checkConstants splits this at blanks and reads each name as an int field of cf_const. The space
// that ends a literal must stay: without it two names would run together.
constexpr std::string_view positiveConstants =
    "orderMaxCount orderMaxPrice orderProductRepeatMax energeMaxTimeRecover energeRecoverTime unlockBoxMax bagSlotMax "
    "bagSlotStart bagCreatorSlotMax bagCreatorSlotStart energyGotByGem exchangeAutoRefreshCount slotCellCount "
    "localEmailTimeOutDays";
// Each of these must be a std::vector<int> field, since constantNamed casts without checking the
// type.
constexpr std::string_view rangeConstants =
    "thiefOrderStoleCount thiefOrderStoleGolds thiefOrderStoleGems orderEventRandomDays dailyTaskRandomCount "
    "exchangePerLevelCost exchangeTargetLevels";

// The ids of a step's decorations follow from its place: room 2, step 3 must list 20301, 20302 and
// so on, in that order, with the files Ancients/2/3_1.xml and Ancients/2/3_2.xml. An empty cell
// passes here.
void checkStep(Inspection& inspection, const Step& step, const std::vector<Placed<cf_ancient_decorate>>& priced) {
    int number = 0;
    for (const int decoration : numbersIn(step.selectDecorateList)) {
        const int expected = step.ancientId * 10000 + step.step * 100 + ++number;
        inspection.expect(decoration == expected, step.place, "selectDecorateList",
                          fmt::format("entry {} must be {}", number, expected));
        inspection.expectFile(fmt::format("Ancients/{}/{}_{}.xml", step.ancientId, step.step, number), step.place,
                              "selectDecorateList");

        // Only the first decoration is looked up, and one without a row in `priced` is not
        // reported.
        const auto* price = number == 1 ? findBy(priced, &cf_ancient_decorate::decorateID, decoration) : nullptr;
        if (price && price->unlockType != DecorateUnlockType::Free) {
            inspection.report(price->place, "unlockType", "a step's first decoration must be free");
        }
    }
}

// Building group after group from the start must reach exactly the steps up to `maxStep`.
void checkStepsAreReached(Inspection& inspection, const Room& room, const std::vector<Step>& steps) {
    std::set<int> opened;
    // Follows the groups from startStep. Inserting into `opened` fails for a group seen before, so
    // groups that name each other in a circle end the walk instead of keeping it going forever.
    for (int group = room.startStep; group != noNextGroup && opened.insert(group).second;) {
        int next = noNextGroup;
        for (const Step& step : steps) {
            // Say startStep is 1, step 1 in group 1 names group 2, step 2 in group 1 names none
            // and step 3 in group 2 names none: the groups 1 and 2 open. When several steps of a
            // group name a next one, the later ones are reported and the last is followed.
            if (step.ancientId != room.id || step.group != group || step.nextGroup == noNextGroup) continue;
            inspection.expect(next == noNextGroup, step.place, "nextGroup",
                              "only one step of a group may name the next");
            next = step.nextGroup;
        }
        group = next;
    }

    std::vector<int> reached;
    for (const Step& step : steps) {
        if (step.ancientId == room.id && opened.contains(step.group)) reached.push_back(step.step);
    }
    // The count is compared as well because isGaplessFrom knows no upper end: steps 1 and 2 would
    // pass it for a maxStep of 3, and so would an empty list.
    inspection.expect(std::ssize(reached) == room.maxStep && isGaplessFrom(1, reached), room.place, "maxStep",
                      "the groups that open must hold exactly the steps from 1 to this");
}

void checkRooms(Inspection& inspection) {
    const auto rooms = inspection.rows<cf_ancients>();
    const auto steps = inspection.rows<cf_ancient_step>();
    const auto priced = inspection.rows<cf_ancient_decorate>();
    for (const Step& step : steps) checkStep(inspection, step, priced);

    std::map<BattleType, int> lastOfBoard;
    for (const Room& room : rooms) {
        inspection.expect(findBy(rooms, &Room::id, room.id) == &room, room.place, "id", "another room has it");
        // try_emplace adds a 0 for a board's first room and leaves the entry alone afterwards, so
        // `isFirst` spares that room the comparison. Rooms 1, 2 and 4 of one board report only 4,
        // even if room 3 belongs to another board.
        const auto [last, isFirst] = lastOfBoard.try_emplace(room.battleType);
        inspection.expect(isFirst || room.id == last->second + 1, room.place, "id",
                          "a board's rooms must be consecutive");
        last->second = room.id;
        checkStepsAreReached(inspection, room, steps);
    }
}

void checkLevels(Inspection& inspection) {
    std::vector<int> levels;
    for (const auto& level : inspection.rows<cfbt_levelExp>()) {
        inspection.expect(level.level == level.id, level.place, "level", "it must equal the id");
        levels.push_back(level.id);
    }
    // An empty list counts as gapless, but checkAssumedRows still asks for row 1 of this table.
    if (!isGaplessFrom(1, levels)) inspection.report("cfbt_levelExp.json", "levels must run 1, 2, ... without a gap");
}

void checkGuides(Inspection& inspection) {
    using enum TeacherType;
    constexpr std::array endedByNoScreen{Special_SpecialOrder,
                                         ThiefOrder,
                                         Special_LookGoldBlackScore,
                                         Special_GoldBlackExchangeRefreshTime,
                                         Special_BookPanelGoldBlackScoreLook,
                                         TowerSkillDesc};

    const auto guides = inspection.rows<cf_teacher>();
    for (const auto& guide : guides) {
        inspection.expect(isNamed(guide.type), guide.place, "type", "there is no such kind of guide");
        inspection.expect(findBy(guides, &cf_teacher::id, guide.id) == &guide, guide.place, "id",
                          "another guide has it");
        // The id is itself read as a TeacherType here, so the same number can stand for a guide
        // and for a kind of guide.
        if (TeacherType{guide.id} == Product_Drag) {
            // When its overlay closes the ribbon race opens, pointing at its own guide button.
            inspection.expect(guide.type == Product_Click, guide.place, "type",
                              "this guide opens the ribbon race when it closes: it must be a tap guide");
        } else if (guide.type >= Product_Click) {
            // From Product_Click upwards several guides may share a type, so their ids are free
            // unless they equal a named kind other than Product_Click and Product_Operate. Below
            // it the id and the type must be the same number.
            inspection.expect(!isNamed(TeacherType{guide.id}) || TeacherType{guide.id} == Product_Click ||
                                  TeacherType{guide.id} == Product_Operate,
                              guide.place, "id", "it has a special meaning");
        } else {
            inspection.expect(TeacherType{guide.id} == guide.type, guide.place, "id", "it must equal the type");
        }
        const bool closesByTap = guide.hideHand == 1 || guide.canClickMaskClose == 1;
        inspection.expect(closesByTap || !lists::contains(endedByNoScreen, guide.type), guide.place,
                          "canClickMaskClose", "nothing else would end this guide");
    }
    for (const TeacherType type :
         {Special_Build_HomeClick, Special_Build_TaskClick, Special_Build_BuildClick, Special_Build_GameClick}) {
        if (findBy(guides, &cf_teacher::type, type)) continue;
        inspection.report("cf_teacher.json", fmt::format("without the guide {} no server notice is shown", type));
    }
}

void checkStore(Inspection& inspection) {
    std::set<std::string> sold;
    for (const auto& entry : inspection.rows<cfbt_stores>()) {
        // An empty id is never put into the set, so many entries may have none. Of those that
        // share an id the first passes and the later ones are reported.
        inspection.expect(entry.productId_Android.empty() || sold.insert(entry.productId_Android).second, entry.place,
                          "productId_Android", "another entry has it");
    }
    // The rows are a temporary list that ends with this condition, so the pointer from findBy may
    // be tested here but not kept.
    if (!findBy(inspection.rows<cfbt_storesEnergy>(), &cfbt_storesEnergy::storeEnergyFlag, 1)) {
        inspection.report("cfbt_storesEnergy.json", "it needs a row with storeEnergyFlag 1");
    }

    const auto tiers = inspection.rows<cfg_vipLevel>();
    if (!findBy(tiers, &cfg_vipLevel::minPoint, 0))
        inspection.report("cfg_vipLevel.json", "it needs a row with minPoint 0");
    for (const auto& tier : tiers) {
        const auto isBand = [&](const std::vector<int>& band, std::string_view column) {
            inspection.expect(band.size() == 2, tier.place, column, "it must hold two prices");
        };
        isBand(tier.lowPackPrice, "lowPackPrice");
        isBand(tier.highPackPrice, "highPackPrice");
        isBand(tier.downLowPackPrice, "downLowPackPrice");
        isBand(tier.downHighPackPrice, "downHighPackPrice");
    }
}

void checkAssumedRows(Inspection& inspection) {
    for (const auto& [table, key] : assumedRows) {
        const auto keyOf = [](const SourceRow& row) { return row.place.row; };
        // Row keys are text, so 12 is looked up as "12". The search covers variants too, so a
        // variant under that key is enough.
        if (findBy(inspection.sourceRows(table), keyOf, std::to_string(key))) continue;
        inspection.report(fmt::format("{}.json", table), fmt::format("the game needs row {}", key));
    }
    for (const std::string_view table : tablesNeedingARow) {
        if (inspection.sourceRows(table).empty()) inspection.report(fmt::format("{}.json", table), "it needs a row");
    }
}

template <class Value>
const Value& constantNamed(const cf_const& constants, const std::string& name) {
    // Finds the field by name through the schema and casts its address: Value must be the field's
    // exact type, which nothing here checks. An unknown name fails in `require`.
    return *static_cast<const Value*>(checked::require(Schema::of<cf_const>().find(name), name).in(&constants));
}

void checkConstants(Inspection& inspection, const SourceRow& table) {
    const auto& constants = *static_cast<const cf_const*>(table.record.get());
    // Asks the JSON cells, as the record has some value even for a constant that was left out.
    const auto isSet = [&](std::string_view name) { return json::findMember(*table.cells, name) != nullptr; };

    for (const FieldInfo& field : Schema::of<cf_const>().fields()) {
        // A variant may leave constants out, while the plain table must set each one. The two
        // lists below are checked only for constants that are set.
        inspection.expect(table.isVariant || isSet(field.name), table.place, field.name, "it needs a value");
    }
    for (const std::string& name : strings::words(positiveConstants)) {
        inspection.expect(!isSet(name) || constantNamed<int>(constants, name) > 0, table.place, name,
                          "it must be above 0");
    }
    for (const std::string& name : strings::words(rangeConstants)) {
        inspection.expect(!isSet(name) || constantNamed<std::vector<int>>(constants, name).size() == 2, table.place,
                          name, "it must hold two numbers");
    }
    // A part that is no number becomes 0 but is still counted, so the sizes can be compared: three
    // steps need three texts.
    inspection.expect(numbersIn(constants.goldblackPlayGuideSteps).size() ==
                          numbersIn(constants.goldblackPlayGuideStepsTipsLang).size(),
                      table.place, "goldblackPlayGuideStepsTipsLang", "it needs one text for each page");
}

void checkUserGroups(Inspection& inspection) {
    using Config = Velmo::UserLabel::UserGroupConfig;
    for (const auto& config : inspection.rows<Config>()) {
        for (const Config::Filter& filter : config.Filters) {
            // findBy gives the first filter of that name, so of two with the same name the second
            // is reported; so is one without Values.
            inspection.expect(filter.Values && findBy(config.Filters, &Config::Filter::Name, filter.Name) == &filter,
                              config.place, "Filters", filter.Name + " needs values and a name of its own");
        }
        for (const Config::Group& group : config.Groups) {
            // Asking for exactly 1 catches both a group whose rule is missing and one whose rule
            // name is used twice.
            inspection.expect(std::ranges::count(config.Rules, group.Rule, &Config::GroupName::Name) == 1, config.place,
                              "Groups", "there must be one rule " + group.Rule);
            for (const auto& names : {group.FiltersRequired, group.FiltersExcluded}) {
                for (const std::string& name : names) {
                    inspection.expect(findBy(config.Filters, &Config::Filter::Name, name), config.place, "Groups",
                                      "there is no filter " + name);
                }
            }
        }
    }
}

}  // namespace

// These checks only read rows and add problems, so their order settles nothing but the order of
// the lines.
void checkProgressRules(Inspection& inspection) {
    checkRooms(inspection);
    checkLevels(inspection);
    checkGuides(inspection);
    checkStore(inspection);
    checkAssumedRows(inspection);
    // Takes the variants as well, which rows() would leave out, so that constants set for a user
    // group keep to the same limits.
    for (const SourceRow& table : inspection.sourceRows("cf_const")) checkConstants(inspection, table);
    checkUserGroups(inspection);
}

}  // namespace Check
