#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/http/ServerDataHelper.h"
#include "services/http/SoundEntries.h"

// One notice from the server. The game shows only its id, title and content.
struct NoticeInfo {
    int FIELD(id);
    std::string FIELD(projId);
    std::string FIELD(content);
    std::string FIELD(system);
    std::string FIELD(category);
    std::string FIELD(versions);
    std::string FIELD(title);
    int64_t FIELD(fromTime);
    int64_t FIELD(toTime);
    int64_t FIELD(createAt);
};

struct NoticeDataInfo {
    SoundEntries<NoticeInfo> FIELD(list);
};

using ServerDataListRoot = ServerDataRoot<NoticeDataInfo>;
