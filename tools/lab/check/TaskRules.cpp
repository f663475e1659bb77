// What the daily events and the generator quest take for granted about the tasks they list.

#include "config/rows/ActivityRows.h"
#include "data/records/TaskEventData.h"
#include "framework/utils/GUtils.h"
#include "lab/check/Inspection.h"

namespace Check {

namespace {

// A counter is filed under the feature that its row names, so a feature finds only the rows written for it.
template <class Row>
void checkListedTasks(Inspection& inspection, TaskEventName owner) {
    const auto tasks = inspection.rows<cf_taskEvent>();
    for (const auto& row : inspection.rows<Row>()) {
        for (const int id : GUtils::SplitStringToIntList(row.taskEventIds, '|')) {
            const auto* task = findBy(tasks, &cf_taskEvent::id, id);
            if (!task) continue;
            inspection.expect(task->nameEnum == static_cast<int>(owner), row.place, "taskEventIds",
                              fmt::format("the task {} belongs to another feature", id));
        }
    }
}

}  // namespace

void checkTaskRules(Inspection& inspection) {
    for (const auto& task : inspection.rows<cf_taskEvent>()) {
        inspection.expect(isNamed(static_cast<TaskEventName>(task.nameEnum)), task.place, "nameEnum",
                          "names no feature");
        inspection.expect(task.type >= TaskEventType::ItemGot && task.type <= TaskEventType::CreateCount, task.place,
                          "type", "counts nothing");
        const bool isHeld = task.type == TaskEventType::ProductMapHas;
        inspection.expect(!isHeld || task.productId > 0 || !task.productRandomIds.empty(), task.place, "productId",
                          "a task of holding items needs its item");
    }
    checkListedTasks<cf_dailyEventLib>(inspection, TaskEventName::DailyEvent);
    checkListedTasks<cf_creatorGet>(inspection, TaskEventName::CreatorGet);
}

}  // namespace Check
