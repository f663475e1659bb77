/*
 * Fields enlist themselves with their module while it is constructed, and their saves then go
 * through the module's store handle. With no handle a save is dropped silently.
 */
#include "data/store/AbsDataModel.h"

#include <algorithm>

#include "data/store/AssembleDB.h"

namespace DataCenter {

SavedField::SavedField(AbsDataModel* module, std::string_view name, DBValueType type)
    : name(name), type(type), module(module) {
    // The list keeps a bare pointer, which stays good because a field cannot be copied and lives
    // inside its module.
    module->declared.push_back(this);
}

void SavedField::Save() const {
    // A local field passes null, as the handle uses the value only for the server.
    if (module->Asse) module->Asse->Save(std::string(name), isRemote() ? snapshot() : nullptr);
}

void SavedField::saveEntry(std::string_view key, std::shared_ptr<Json> value) const {
    if (module->Asse) module->Asse->Save(fmt::format("{}.{}", name, key), std::move(value));
}

void AbsDataModel::InitData() {
    for (SavedField* field : declared) field->reset();
}

SavedField* AbsDataModel::findField(std::string_view name) const {
    const auto found = std::ranges::find(declared, name, &SavedField::name);
    return found == declared.end() ? nullptr : *found;
}

std::string formatKey(int id) {
    return fmt::format("s{}", id);
}

std::string taskIndexKey(int taskIndex) {
    return fmt::format("taskIndex_{}", taskIndex);
}

}  // namespace DataCenter
