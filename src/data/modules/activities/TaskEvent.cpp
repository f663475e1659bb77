/*
 * Reads, writes and deletes the task counters through overrides of its own, since `Datas` is
 * declared with `None` instead of `Save`. Null counters are dropped after each read and before
 * each full write.
 */
#include "data/modules/activities/TaskEvent.h"

#include "data/store/OwnLayout.h"

namespace DataCenter {

TaskEvent::Tasks& TaskEvent::getData(TaskEventName name) {
    return Datas.Edit().getOrAdd(name);
}

void TaskEvent::saveData(TaskEventName name) {
    OwnLayout::save(*Asse, Datas, name);
}

void TaskEvent::ReadLocalData() {
    OwnLayout::read(*Asse, Datas, "read Error: ");
    dropEmptyTasks();
}

void TaskEvent::WriteLocalData() {
    dropEmptyTasks();
    OwnLayout::write(*Asse, Datas);
}

void TaskEvent::DelLocalData() {
    Asse->DeleteEntries("datas");
}

// Only a damaged save has any.
void TaskEvent::dropEmptyTasks() {
    for (auto& [name, tasks] : Datas.Edit()) {
        // Goes over `keys()` and not over the map, because entries are erased on the way.
        for (const std::string& key : tasks.keys()) {
            if (!tasks.at(key)) tasks.erase(key);
        }
    }
}

}  // namespace DataCenter
