/*
 * Lists the rooms of one kind at a time and refills when another tab is switched on.
 * `AreasModel::entriesOf` filters and sorts the config rows, and `refresh` gives them to the
 * recycling list, which fills its rows through `AreasItem::Init`. `loadPicturesAhead` needs no
 * open panel: it works on the screen's template and finds the order and the current room the way
 * `refresh` does, so the two must stay in step.
 */
#include "rooms/screens/AreasPanel.h"

#include "assets/catalogue/AbLoadManager.h"
#include "config/DataCfg.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/player/Ancient.h"
#include "framework/language/LanguageExtend.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Toggle.h"
#include "rooms/screens/AreasItem.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(AreasPanel);

namespace {

// Keys sort upwards, so a negated id puts the highest id first: 8 and 3 give -8 and -3. Doubling
// moves a negative key further forward: reward room 3 gives -6 once it is in `RewardRooms`.
// Available festival rooms take the smallest int and come before the rest.
int sortIdOf(const cf_ancients& room) {
    const bool isAvailable = DB::BattleArea().getData(room.battleType) != nullptr;
    switch (room.type) {
        case AncientType::RoomTime: return (room.timeSortId != 0 ? room.timeSortId : -room.id) * (isAvailable ? 2 : 1);
        case AncientType::RoomReward: return -room.id * (DB::Ancient().RewardRooms.Contains(room.id) ? 2 : 1);
        case AncientType::RoomFestival: return isAvailable ? std::numeric_limits<int>::min() : room.id;
        default: return room.id;
    }
}

}  // namespace

std::vector<AreasModel> AreasModel::entriesOf(AncientType kind) {
    std::vector<AreasModel> entries;
    for (const cf_ancients& room : DataCfg::cf_ancientss()) {
        if (room.type == kind) entries.push_back({room.id, sortIdOf(room), room.battleType});
    }
    // Stable, so rooms with equal keys, such as two available festival rooms, keep the order of
    // the config table.
    std::ranges::stable_sort(entries, {}, &AreasModel::sortId);
    return entries;
}

std::vector<std::shared_ptr<const void>> AreasPanel::loadPicturesAhead(const Ref<Node>& holder) {
    // The main rooms are shown first, about the current one, which the list moves to: with the row before it, as
    // far as the ends of the list allow. The rows that its first frame draws, the current one at the top of its view,
    // the next below it and the one before above it, have their pictures held ready on the pages as the rows draw
    // them, grey where the room is locked.
    constexpr std::ptrdiff_t rowsShown = 5;
    const std::vector<AreasModel> entries = AreasModel::entriesOf(AncientType::RoomMain);
    const auto current = std::ranges::find(entries, DB::Ancient().getCurId(BattleType::battle), &AreasModel::areaId);
    // When the current room is not in the list, `refresh` makes no jump, so the top row stands in
    // here.
    const std::ptrdiff_t at = current == entries.end() ? 0 : current - entries.begin();
    // With 20 rooms and the current one at index 7 this gives 6, and the loop loads 6 to 10. At
    // index 19 it gives 15, so five rows still load; at index 0 the -1 is raised to 0. Signed
    // sizes keep a list of three rooms at -2 here, which becomes 0 as well.
    const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, std::min(at - 1, std::ssize(entries) - rowsShown));
    const TemplatePtr screen = GUIManager::Load(nameOf<AreasPanel>());
    const Ref<Node> row = screen ? screen->prototype().findBelow("AreasItem") : nullptr;
    const Ref<Node> picture = row && row->get<AreasItem>() ? row->get<AreasItem>()->pictureNode() : nullptr;
    for (std::ptrdiff_t index = first; index < std::min(std::ssize(entries), first + rowsShown); ++index) {
        const AreasModel& room = entries[static_cast<size_t>(index)];
        const bool isDrawnFirst = index >= at - 1 && index <= at + 1;
        AbLoadManager::ins().LoadRoomSpriteAhead(room.areaId, holder, isDrawnFirst ? picture : nullptr,
                                                 AreasItem::isShownLocked(room.battleType, room.areaId));
        if (isDrawnFirst && row && row->get<AreasItem>())
            row->get<AreasItem>()->drawNameAhead(AncientType::RoomMain, room.battleType, room.areaId);
    }
    if (!screen) return {};
    // The row's hidden in the template too: it shows in copies.
    std::vector<std::shared_ptr<const void>> held = Ahead::holdPictures(*screen);
    if (row) std::ranges::move(Ahead::holdPictures(row), std::back_inserter(held));
    std::ranges::move(Ahead::holdShapes(*screen), std::back_inserter(held));
    return held;
}

void AreasPanel::setup() {
    const bool hasNewRoom = DB::BattleArea().HasNewRoomRed;
    specialRed->setActive(hasNewRoom);
    if (hasNewRoom) TeacherManager::ins().checkSpecial(TeacherType::NewTimeRoomClick2, specialTg->node());

    // Before the tab fills, as its rows ask for the next guide.
    specialTg->onValueChanged.add({this, &AreasPanel::onTimeTab});
    wireTab(normalTg, AncientType::RoomMain);
    wireTab(specialTg, AncientType::RoomTime);
    wireTab(branchTg, AncientType::RoomBranch);
    wireTab(rewardTg, AncientType::RoomReward);
    wireTab(festivalTg, AncientType::RoomFestival);

    TopBar::clearAllTopLayer();
    // After the wiring, so that the switch can reach `refresh`. The direct call covers a tab that
    // was already on, and `refresh` ignores the second of two calls for the same kind.
    normalTg->setOn(true);
    refresh(AncientType::RoomMain);
}

void AreasPanel::onDestroy() {
    AbLoadManager::ins().cleanCache();
}

void AreasPanel::wireTab(const Ref<Toggle>& tab, AncientType kind) {
    const auto onSwitched = [this, kind](bool isOn) {
        if (isOn) refresh(kind);
    };
    tab->onValueChanged.add({this, onSwitched});
}

void AreasPanel::onTimeTab(bool isOn) {
    if (!isOn) return;
    // Kept in the shared data, so a panel opened later shows no mark either until the flag is set
    // again.
    DB::BattleArea().HasNewRoomRed = false;
    specialRed->setActive(false);
    TeacherManager::ins().finishSpecial(TeacherType::NewTimeRoomClick2);
}

void AreasPanel::refresh(AncientType kind) {
    // `exchange` stores the new kind and gives back the old one. At first that is empty and equals
    // no kind, so the first call goes through.
    if (std::exchange(classifyType, kind) == kind) return;
    LanguageExtend::SetLKey(titleTxt, enumName(kind));

    const std::vector<AreasModel> entries = AreasModel::entriesOf(kind);
    // Holds its own copy of the entries, as the list can bind rows after this call has returned.
    const auto fillRow = [kind, entries](int index, const Ref<Node>& row) {
        row->get<AreasItem>()->Init(kind, entries.at(index).battleType, entries.at(index).areaId);
    };
    RecyclingList::Source rooms;
    rooms.count = static_cast<int>(entries.size());
    rooms.bind = fillRow;
    list->setSource(std::move(rooms));
    emptyNote->setActive(entries.empty());

    if (kind != AncientType::RoomMain) return;
    // The jump needs the rows, so it follows `setSource`.
    const auto current = std::ranges::find(entries, DB::Ancient().getCurId(BattleType::battle), &AreasModel::areaId);
    if (current != entries.end()) list->jumpTo(static_cast<int>(current - entries.begin()));
}
