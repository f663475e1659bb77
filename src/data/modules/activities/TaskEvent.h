#pragma once

#include <memory>
#include <string>

#include "data/records/TaskEventData.h"
#include "data/store/Saved.h"

namespace DataCenter {

class ITaskEvent : public AbsDataModel {
public:
    using Tasks = OrderedMap<std::string, std::shared_ptr<TaskEventData>>;

    SavedMap<TaskEventName, Tasks> Datas{this, "datas", None, Remote};
};

// The task counters of each feature, which are stored and posted feature by feature.
class TaskEvent final : public ITaskEvent {
public:
    Tasks& getData(TaskEventName name);
    void saveData(TaskEventName name);

    void ReadLocalData() override;
    void WriteLocalData() override;
    void DelLocalData() override;

private:
    void dropEmptyTasks();
};

}  // namespace DataCenter
