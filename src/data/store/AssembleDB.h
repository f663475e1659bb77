#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/store/AbsDataModel.h"
#include "data/store/DeviceValue.h"
#include "data/sync/UploadQueue.h"

namespace DataCenter {

// The store handle of one module: it keeps the module's fields on the device and hands their changes to the server.
// A key is "field" or "field.subKey". The handle puts the module's name in front.
class IAssembleDB : public Object {
public:
    const std::string& GetName() const { return name; }
    AbsDataModel& GetData() const { return *data; }
    // Another module of the same class, with its defaults and without a handle.
    virtual std::unique_ptr<AbsDataModel> Create() const = 0;

    // These change the module in memory only.
    void InitLocalData() { data->InitData(); }
    // Takes over the server fields of another module of the same class.
    void SetData(const AbsDataModel& source);
    // Takes over a server document of the module, with the unsent changes on top.
    void ReadRemoteData(const Json& document);
    // The module that a server document describes. A field that cannot be read is logged and keeps its default.
    std::unique_ptr<AbsDataModel> CreateFrom(const Json& document) const;

    void ReadLocalData();
    void ReadPermanentData();
    // The server fields that the device could not read at its last reading, which hold their defaults.
    const std::vector<std::string>& damagedFields() const { return damaged; }
    void forgetDamage() { damaged.clear(); }
    void WriteLocalData();
    // Keeps the permanent fields.
    void DelLocalData();

    // The server fields with their present values.
    JsonMembers GetLocalDataAll() const;
    void UploadDataAllToRemote();

    // Saves by the field's rule: the device gets the whole field, the server `value` under `key`.
    void Save(const std::string& key, std::shared_ptr<Json> value);
    // Writes to the device and queues for the server, whatever the rule.
    void SaveForced(const std::string& key, const auto& value) {
        Write(key, value);
        uploads.Send(key, toJson(value));
    }
    // For a module's own layout: writes the value as JSON and posts it at once, outside the queue.
    void SaveJsonStr(const std::string& key, const auto& value, bool isSend = true) {
        saveJsonText(key, toJsonText(value), isSend);
    }
    // Posts entries of a dictionary field at once and tells whether the server took them. When logged out it fails,
    // and `withLogin` then starts a guest login.
    void UploadDictionary(const std::string& fieldKey, const JsonMembers& entries, Callback<bool> cbFinish,
                          bool withLogin);

    // Plain access to the module's device keys.
    std::string deviceKey(std::string_view key) const { return fmt::format("{}.{}", name, key); }
    void Write(const std::string& key, const auto& value) {
        if (!key.empty()) DeviceValue::write(deviceKey(key), value);
    }
    template <class T>
    T Read(const std::string& key, T fallback = {}) const {
        DeviceValue::read(deviceKey(key), fallback);
        return fallback;
    }
    // Nothing for a missing or empty entry, or for one that does not parse; that is logged behind `logPrefix`.
    template <class T>
    std::optional<T> ReadJson(const std::string& key, std::string_view logPrefix) const {
        try {
            return Read<std::optional<T>>(key);
        } catch (const std::exception& problem) {
            Log::error("{}{}", logPrefix, problem.what());
            return std::nullopt;
        }
    }
    void Delete(const std::string& key);
    // Deletes every key made of `fieldKey`, a point and anything.
    void DeleteEntries(const std::string& fieldKey);

    UploadQueue uploads;

protected:
    IAssembleDB(AbsDispatchServlet& dispatch, std::string name, std::unique_ptr<AbsDataModel> data);

private:
    void readField(SavedField& field);

    std::vector<std::string> damaged;
    void saveJsonText(const std::string& key, const std::string& text, bool isSend);

    AbsDispatchServlet& dispatch;
    std::string name;
    std::unique_ptr<AbsDataModel> data;
};

template <class T>
class AssembleDB final : public IAssembleDB {
public:
    explicit AssembleDB(AbsDispatchServlet& dispatch)
        : IAssembleDB(dispatch, std::string(nameOf<T>()), std::make_unique<T>()) {}

    std::unique_ptr<AbsDataModel> Create() const override { return std::make_unique<T>(); }
};

}  // namespace DataCenter
