#pragma once

#include <optional>
#include <vector>

#include "framework/singleton/MonoSingleton.h"
#include "services/notices/NoticeInfo.h"

class HttpRequest;

// Fetches the server's notices at each visit home, and shows the newest that this run has not yet come to.
class NoticeManager : public Velmo::Singleton::MonoSingleton<NoticeManager> {
public:
    void OnNoticeReq();

private:
    void OnNoticeRes(HttpRequest& request, const HttpResponse* reply);
    void ShowNotice() const;

    // Newest first.
    std::vector<NoticeInfo> _listNotices;
    // The one shown last.
    std::optional<NoticeInfo> _noticeInfo;
};
