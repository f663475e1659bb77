#pragma once

#include <string>

#include "platform/scene/Component.h"

// Starts the attribution service, and saves which campaign and source the install came from. The start scene carries
// one.
class AttributionBridge : public Component {
public:
    void start() override;
    void update() override;

    bool FIELD(isDebug, false);
    bool FIELD(getConversionData, true);

private:
    void startService();
    void onConversionDataSuccess(const std::string& conversionData);
    void DBSet();
    void DBSetReal();

    // The latest campaign and source that the service named.
    std::string sWorth;
    std::string mediaSource;
    // They came before the save was open.
    bool awaitsSave = false;
};
