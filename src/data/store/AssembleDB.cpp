/*
 * Moves a module's fields between memory, the device and the server. Reading and writing walk the
 * field list and let each field's store and put rule decide, then give the module its turn for a
 * layout of its own. A save finds its field by key, rewrites that field on the device and queues
 * the value for upload. Server documents are first read into a spare module and then copied over.
 */
#include "data/store/AssembleDB.h"

#include <algorithm>

#include "data/DBUtils.h"
#include "data/sync/AbsDispatchServlet.h"
#include "platform/Host.h"
#include "platform/storage/Preferences.h"

namespace DataCenter {

// `uploads` is declared ahead of `name`, so it gets the parameter before that is moved from.
IAssembleDB::IAssembleDB(AbsDispatchServlet& dispatch, std::string name, std::unique_ptr<AbsDataModel> data)
    : uploads(dispatch, name), dispatch(dispatch), name(std::move(name)), data(std::move(data)) {
    // The parameter `data` has been moved from by now, hence `this->`.
    this->data->Asse = this;
}

// Local fields keep their values. Both modules must be of one class, since `copyFrom` casts
// without a check.
void IAssembleDB::SetData(const AbsDataModel& source) {
    for (SavedField* field : data->fields()) {
        if (field->isRemote()) field->copyFrom(checked::require(source.findField(field->name), field->name));
    }
}

void IAssembleDB::ReadRemoteData(const Json& document) {
    // Without the overlay, a change still waiting in the queue would be undone in memory by the
    // server's older value.
    SetData(*CreateFrom(*overlay(document, uploads.unsent())));
}

std::unique_ptr<AbsDataModel> IAssembleDB::CreateFrom(const Json& document) const {
    auto module = Create();
    for (SavedField* field : module->fields()) {
        try {
            // The module is fresh, so a dictionary entry that the document lacks keeps its
            // default.
            if (const Json* value = json::findMember(document, field->name)) field->readOver(*value);
        } catch (const std::exception& problem) {
            Log::error("e: {}: {}", deviceKey(field->name), problem.what());
        }
    }
    return module;
}

void IAssembleDB::ReadLocalData() {
    damaged.clear();
    for (SavedField* field : data->fields()) readField(*field);
    data->ReadLocalData();
}

void IAssembleDB::ReadPermanentData() {
    for (SavedField* field : data->fields()) {
        if (field->type.kStore == DBStoreType::Permanent) readField(*field);
    }
}

void IAssembleDB::readField(SavedField& field) {
    try {
        field.readDevice(deviceKey(field.name));
    } catch (const std::exception& problem) {
        // A damaged value costs its own field and nothing else. The server may still have it.
        Log::error("The device's {} is damaged and reads as its default: {}", deviceKey(field.name), problem.what());
        // The search prevents double entries, as `ReadPermanentData` adds to the list without
        // clearing it first.
        if (field.isRemote() && std::ranges::find(damaged, field.name) == damaged.end())
            damaged.emplace_back(field.name);
    }
}

void IAssembleDB::WriteLocalData() {
    for (const SavedField* field : data->fields()) {
        // Fields with `None` are left to the module's own `WriteLocalData` below.
        if (field->type.kStore != DBStoreType::None) field->writeDevice(deviceKey(field->name));
    }
    data->WriteLocalData();
}

// Touches the device only; the values in memory stay until `InitLocalData`.
void IAssembleDB::DelLocalData() {
    for (const SavedField* field : data->fields()) {
        if (field->type.kStore != DBStoreType::Permanent) Delete(std::string(field->name));
    }
    data->DelLocalData();
}

JsonMembers IAssembleDB::GetLocalDataAll() const {
    JsonMembers values;
    for (const SavedField* field : data->fields()) {
        if (field->isRemote()) values.add(std::string(field->name), field->snapshot());
    }
    return values;
}

void IAssembleDB::UploadDataAllToRemote() {
    for (const auto& [key, value] : GetLocalDataAll()) uploads.Send(key, value);
}

void IAssembleDB::Save(const std::string& key, std::shared_ptr<Json> value) {
    // For "RecordDict.3" this looks up "RecordDict"; a key without a point is taken whole. An
    // unknown field is ignored.
    const SavedField* field = data->findField(std::string_view(key).substr(0, key.find('.')));
    if (!field) return;
    if (field->type.kStore != DBStoreType::None) field->writeDevice(deviceKey(field->name));
    if (field->isRemote()) uploads.Send(key, std::move(value));
}

void IAssembleDB::saveJsonText(const std::string& key, const std::string& text, bool isSend) {
    Write(key, text);
    if (isSend) uploads.SendAtOnce(key, text);
}

void IAssembleDB::UploadDictionary(const std::string& fieldKey, const JsonMembers& entries, Callback<bool> cbFinish,
                                   bool withLogin) {
    // When logged out, the callback hears of the failure before any guest login starts, and the
    // entries are not kept for later.
    if (!dispatch.bLogined) {
        cbFinish(false);
        if (withLogin) DBUtils::CheckGuestLogin();
        return;
    }
    dispatch._post(toJsonText(withPrefix(deviceKey(fieldKey), entries)),
                   [cbFinish](PostResult result) { cbFinish(result == PostResult::Accepted); });
}

void IAssembleDB::Delete(const std::string& key) {
    Host::preferences().remove(deviceKey(key));
}

void IAssembleDB::DeleteEntries(const std::string& fieldKey) {
    Preferences& preferences = Host::preferences();
    // The closing point keeps a field such as "ordersOld" out when "orders" is deleted. The bare
    // key "orders" stays too.
    for (const std::string& key : preferences.keysWithPrefix(deviceKey(fieldKey) + ".")) preferences.remove(key);
}

}  // namespace DataCenter
