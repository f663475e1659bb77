#pragma once

#include "framework/singleton/MonoSingleton.h"

// Fetches the server's notices and shows one.
class NoticeManager : public Velmo::Singleton::MonoSingleton<NoticeManager> {
public:
    void OnNoticeReq();
};
