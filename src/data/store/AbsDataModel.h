#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Ref.h"

namespace DataCenter {

class AbsDataModel;
class IAssembleDB;

// How a field is kept on the device. `None`: by its module, in a layout of its own. `Permanent`: also after the
// account is deleted.
enum class DBStoreType { None, Save, Permanent };
// Whether a field is mirrored to the game server.
enum class DBPutType { Local, Remote };

struct DBValueType {
    DBStoreType kStore = DBStoreType::None;
    DBPutType kPut = DBPutType::Local;
};

// What the store can do with a saved field without knowing its type.
class SavedField {
public:
    SavedField(const SavedField&) = delete;

    const std::string_view name;
    const DBValueType type;

    bool isRemote() const { return type.kPut == DBPutType::Remote; }

    // Writes the whole field to the device and queues it for the server, as its rule says.
    void Save() const;

    // None of these saves. Reading throws for a value that does not fit, and then changes nothing.
    virtual void reset() = 0;
    virtual void copyFrom(const SavedField& sameField) = 0;
    virtual void read(const Json& source) = 0;
    // Like `read`, but a dictionary keeps the entries that the source lacks.
    virtual void readOver(const Json& source) { read(source); }
    virtual std::shared_ptr<Json> snapshot() const = 0;
    virtual void readDevice(const std::string& key) = 0;
    virtual void writeDevice(const std::string& key) const = 0;

protected:
    SavedField(AbsDataModel* module, std::string_view name, DBValueType type);
    ~SavedField() = default;

    void saveEntry(std::string_view key, std::shared_ptr<Json> value) const;

private:
    AbsDataModel* module;
};

// The base of every module of the save.
class AbsDataModel : public Object {
public:
    AbsDataModel() = default;
    AbsDataModel(const AbsDataModel&) = delete;

    // The module's store handle. A copy built from a server save has none, and saves nothing.
    IAssembleDB* Asse = nullptr;

    // Puts every field back to its default, in memory only.
    void InitData();
    // For modules that arrange their own device keys; each runs after the handle has dealt with the plain fields.
    virtual void ReadLocalData() {}
    virtual void DelLocalData() {}
    virtual void WriteLocalData() {}

    // In the order declared.
    const std::vector<SavedField*>& fields() const { return declared; }
    SavedField* findField(std::string_view name) const;

protected:
    using enum DBStoreType;
    using enum DBPutType;

private:
    friend class SavedField;

    std::vector<SavedField*> declared;
};

// The key of an entry that belongs to a table row: "s12".
std::string formatKey(int id);
// The key of a numbered task: "taskIndex_2".
std::string taskIndexKey(int taskIndex);

}  // namespace DataCenter
