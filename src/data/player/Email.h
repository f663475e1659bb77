#pragma once

#include <memory>

#include "data/records/EmailInfo.h"
#include "data/store/Saved.h"

namespace DataCenter {

class IEmail : public AbsDataModel {
public:
    DBList<std::shared_ptr<EmailInfo>> LocalEmailList{this, "localEmailList", Save, Remote};
    Saved<int> TotalReceiveCount{this, "totalReceiveCount", Save, Remote};
};

// The reward mails made on the device.
class Email final : public IEmail {
public:
    // For after a mail was changed in place.
    void SaveLocalEmailList() { LocalEmailList.Save(); }
};

}  // namespace DataCenter
