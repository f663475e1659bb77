/*
 * Requests the notices, keeps the reply sorted by id, and hands one notice to the service hooks if
 * they allow it. `_noticeInfo` remembers the last one shown, so successive replies walk from the
 * newest notice to older ones.
 */
#include "services/notices/NoticeManager.h"

#include <nlohmann/json.hpp>

#include "framework/settings/Settings.h"
#include "services/ServiceHooks.h"
#include "services/http/HttpMgr.h"
#include "services/mail/EmailManager.h"

namespace {
constexpr const char* NoticeURL = "/notice/api/v1/app/appGetNoticeV2";
}

void NoticeManager::OnNoticeReq() {
    const Settings& settings = Settings::current();
    const Json parameters{{"fromTime", 0},
                          {"system", "android"},
                          {"ver", settings.appVersion},
                          {"lang", EmailSystem::EmailManager::GetCurrentI18N()}};
    HttpFields headers = HttpMgr::GetCommonHeaders(true, false);
    HttpMgr::GetHttpReqSign(headers, parameters, {"fromTime"});
    HttpMgr::PostSend(settings.gameServer + NoticeURL, std::move(headers), json::dump(parameters),
                      {this, &NoticeManager::OnNoticeRes});
}

void NoticeManager::OnNoticeRes(HttpRequest&, const HttpResponse* reply) {
    if (!reply) return Log::debug("OnNoticeRes HTTPResponse is null ");
    Log::debug("OnNoticeRes : {}", reply->body);
    const auto envelope = ServerDataHelper::ParseAs<ServerDataListRoot>(reply);
    if (!envelope.succeeded() || !envelope.data || envelope.data->list.empty()) return;
    _listNotices = envelope.data->list;
    std::ranges::stable_sort(_listNotices, std::greater(), &NoticeInfo::id);

    // `_noticeInfo` has not moved yet, so a notice held back here gets its turn at a later reply.
    if (!ServiceHooks::installed().noticeMayShow()) return;
    // With ids 9, 7 and 4, the first reply shows 9, the next 7, then 4, and after that nothing.
    const auto next = std::ranges::find_if(
        _listNotices, [this](const NoticeInfo& notice) { return !_noticeInfo || notice.id < _noticeInfo->id; });
    if (next == _listNotices.end()) return;
    // A copy, so replacing `_listNotices` doesn't affect it. It must be set before `ShowNotice`,
    // which dereferences it.
    _noticeInfo = *next;
    ShowNotice();
}

void NoticeManager::ShowNotice() const {
    ServiceHooks::installed().showNotice(*_noticeInfo);
}
