#pragma once

#include <memory>
#include <string>

#include "data/store/AbsDataModel.h"
#include "data/sync/DataInfo.h"
#include "platform/scene/Component.h"

// Makes one save of the device's and the server's after a login. The device's wins unless the two show different
// progress; then the player chooses.
class LoginFinishListen : public Component {
public:
    void onCreate() override;

private:
    void LoginFinishReadData(const DataCenter::JsonMembers& save);
    void _UploadDoc();
    void _DownloadDoc(const DataCenter::JsonMembers& save);
    void askPlayer();
    void onChoice(bool isServerChosen);
    void takeServerSave();

    template <class Module>
    const Module& fromServer() const;

    // The server save, by module name.
    OrderedMap<std::string, std::unique_ptr<DataCenter::AbsDataModel>> serverModules;
};
