#pragma once

#include <optional>
#include <string>

#include "platform/core/Fields.h"

// A row of the list "cfbt_notification": when a local notification is shown.
struct NotificationCfg {
    int FIELD(id);
    int FIELD(groupId);  // of the messages to draw from
    bool FIELD(isRepeat);
    int FIELD(repeatHour);
    std::optional<std::string> FIELD(date);
    int FIELD(delayMin);
    int FIELD(weekDay);  // negative for every day
    int FIELD(startDayMin);
};

// A row of the list "cfbt_notificationMessage". `Lang::GetStringLang` reads its texts.
struct NotificationMessageCfg {
    int FIELD(id);
    int FIELD(groupId);
    std::string FIELD(titleLang);
    std::string FIELD(messageLang);
    std::string FIELD(bg);
    std::string FIELD(titleLangIOS);
    std::string FIELD(messageLangIOS);
    std::string FIELD(bgIOS);
};
