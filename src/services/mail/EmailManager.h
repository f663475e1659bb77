#pragma once

#include <memory>

#include "config/enums/MyItemType.h"
#include "framework/singleton/MonoSingleton.h"

struct EmailInfo;

namespace EmailSystem {

// The player's mail box.
class EmailManager : public Velmo::Singleton::MonoSingleton<EmailManager> {
public:
    // Null is ignored.
    void RewardSendToEmail(std::shared_ptr<EmailInfo> info);
    // Grants a pass that arrived as an item.
    void PassSupplyAgain(MyItemType itemType);
};

}  // namespace EmailSystem
