/*
 * Carries the modules' changes to the server's data endpoint and brings the server's save back
 * into the modules. A queued post waits in PostCacheDataList while curRequest is set, and a reply
 * sends the next one before its own sender hears the result. Full uploads skip that line and go
 * straight to _post. Login and logout close the upload queues and raise the session number, so a
 * full upload or module read begun earlier no longer touches the modules.
 */
#include "data/sync/DataManager.h"

#include "data/DBUtils.h"
#include "data/SaveHooks.h"
#include "data/player/Account.h"
#include "data/sync/HttpManager.h"
#include "platform/Host.h"
#include "platform/core/PerRun.h"
#include "platform/device/Clock.h"
#include "platform/net/HttpRequest.h"

using namespace DataCenter;

namespace {

PerRun<DataManager> instance;

constexpr int unknownToken = 401;
constexpr double firstLoginAgainDelay = 30;
constexpr double longestLoginAgainDelay = 600;

// An upload queue tries an entry again after no reply, but drops a refused one when others wait
// behind it, so the two must stay apart.
PostResult resultOf(const std::optional<DataInfo>& reply) {
    if (!reply) return PostResult::NoReply;
    return reply->code == DataInfo::SuccessCode ? PostResult::Accepted : PostResult::Refused;
}

const JsonMembers* dataOf(const std::optional<DataInfo>& reply) {
    return resultOf(reply) == PostResult::Accepted && reply->data ? &*reply->data : nullptr;
}

// Only the fields that the server sent are assigned: the changes alone would make half a dictionary.
void assignFields(IAssembleDB& handle, const Json& document, const JsonMembers& changes) {
    // With items = {a: 1} from the server and an unsent change items.b = 2, items is assigned as
    // {a: 1, b: 2}. An unsent change to a field that the document lacks is passed over by the
    // loop.
    const auto merged = overlay(document, changes);
    for (size_t i = 0; i < json::memberCount(document); ++i) {
        const std::string& field = json::memberName(document, i);
        try {
            DBUtils::SetValue(handle.GetData(), field, *json::findMember(*merged, field));
        } catch (const std::exception& problem) {
            Log::error("The server's {} cannot be read: {}", handle.deviceKey(field), problem.what());
        }
    }
    handle.WriteLocalData();
}

}  // namespace

DataManager& DataManager::I() {
    return *instance;
}

void DataManager::Logined(std::string newToken, std::string userid) {
    // Comes first, while the queues still hold the former user's id, under which their unsent
    // changes are stored.
    endSession();
    bLogined = true;
    token = std::move(newToken);
    sUid = std::move(userid);
    for (const auto& [name, handle] : DictCls) handle->uploads.InitQueueDispatch(sUid);
    SaveHooks::installed().storeSignedIn(DB::Account().LoginPlatform.Get());
}

void DataManager::Logout() {
    endSession();
    bLogined = false;
    token.clear();
    sUid.clear();
    // The abort ends in a NoReply. By now the waiting posts are gone and the queues ignore late
    // replies, so it leads to no retry.
    if (curRequest) curRequest->abort();
    SaveHooks::installed().storeSignedOut();
}

// Nothing of one account may go out under the token of the next.
void DataManager::endSession() {
    for (const auto& [name, handle] : DictCls) handle->uploads.close();
    PostCacheDataList.clear();
    ++session;
}

void DataManager::Post(const std::string& dbname, std::shared_ptr<const DataInfo> info, Callback<PostResult> cbFinish) {
    PostCacheDataList.push_back({dbname, std::move(info), std::move(cbFinish)});
    _postFromCache();
}

void DataManager::_postFromCache() {
    if (curRequest || PostCacheDataList.empty()) return;
    const PostInfoCache next = std::move(PostCacheDataList.front());
    PostCacheDataList.pop_front();
    _post(toJsonText(withPrefix(next.dbname, next.info->data.value())), next.cbFinish);
}

void DataManager::_post(std::string body, Callback<PostResult> cbFinish) {
    const auto onReply = [this, cbFinish](HttpRequest& request, const std::optional<DataInfo>& reply) {
        curRequest = nullptr;
        const PostResult result = resultOf(reply);
        if (result == PostResult::Accepted) loginAgainDelay = 0;
        if (request.response() && request.response()->status == unknownToken) onTokenRefused();
        // Needs curRequest cleared above. As the sender is told only afterwards, an entry it then
        // adds goes behind the posts of other modules already waiting.
        _postFromCache();
        cbFinish(result);
        if (result == PostResult::Accepted) onAccepted();
    };
    curRequest = HttpManager::Post(url, token, std::move(body), {this, onReply});
}

// The server has forgotten the token, and would refuse every post under it for good. While refusals go on, each new
// login waits twice as long as the last before it is tried.
void DataManager::onTokenRefused() {
    const double now = Host::clock().realtimeSinceStartup();
    // The wait starts at 0, so the first refusal leads to a login at once. Later ones are ignored
    // for 30 seconds, then 60, 120, 240, 480 and at last 600, until an accepted post sets the wait
    // back to 0.
    if (lastLoginAgain && now - *lastLoginAgain < loginAgainDelay) return;
    lastLoginAgain = now;
    loginAgainDelay = std::clamp(loginAgainDelay * 2, firstLoginAgainDelay, longestLoginAgainDelay);
    DBUtils::LoginAgain();
}

void DataManager::UploadDataAllToRemote(Callback<bool> cbFinish) {
    // The entries behind these posts stay in their upload queues until the server accepts the full
    // save.
    PostCacheDataList.clear();
    OrderedMap<std::string, JsonMembers> save;
    for (const auto& [name, handle] : DictCls) {
        // With three entries queued, a change made during the upload starts a fourth. Acceptance
        // removes the first three and posts the fourth; a failure leaves all four.
        handle->uploads.beginFullUpload();
        save.add(name, handle->GetLocalDataAll());
    }
    const auto onReply = [this, cbFinish, sentIn = session](PostResult result) {
        const bool accepted = result == PostResult::Accepted;
        if (sentIn == session) {
            for (const auto& [name, handle] : DictCls) handle->uploads.endFullUpload(accepted);
        }
        cbFinish(accepted);
    };
    _post(toJsonText(save), {this, onReply});
}

std::shared_ptr<HttpRequest> DataManager::HttpGet(const std::string& bearer, ReadCallback cbFinish) {
    return HttpManager::Get(url, bearer, [cbFinish](HttpRequest&, const auto& reply) { cbFinish(dataOf(reply)); });
}

std::shared_ptr<HttpRequest> DataManager::HttpGetServer2Local(const std::string& fields, ReadCallback cbFinish,
                                                              Callback<> beforeApply) {
    if (!bLogined) {
        cbFinish(nullptr);
        return nullptr;
    }
    std::map<std::string, std::shared_ptr<const JsonMembers>> changes;
    // Taken before the request goes out, since the server may answer from a save without these
    // changes. The queues hold watchers weakly, so the copy in onReply keeps later changes coming
    // in until the reply.
    for (const auto& [name, handle] : DictCls) changes[name] = handle->uploads.watchChanges();

    const auto onReply = [=, this, sentIn = session](HttpRequest&, const std::optional<DataInfo>& reply) {
        const JsonMembers* data = sentIn == session ? dataOf(reply) : nullptr;
        if (data) {
            beforeApply();
            for (const auto& [name, document] : *data) {
                if (!DictCls.contains(name) || !document || !json::isObject(*document)) continue;
                guarded([&] { assignFields(*DictCls.at(name), *document, *changes.at(name)); });
            }
        }
        cbFinish(data);
    };
    return HttpManager::Get(fields.empty() ? url : url + "?fields=" + fields, token, {this, onReply});
}

void DataManager::LoadLocalData() {
    for (const auto& [name, handle] : DictCls) guarded([&] { handle->ReadLocalData(); });
}

void DataManager::InitLocalDataAll() {
    for (const auto& [name, handle] : DictCls) handle->InitLocalData();
}

void DataManager::DelLocalDataAll() {
    for (const auto& [name, handle] : DictCls) handle->DelLocalData();
}

void DataManager::ReadPermanentDataAll() {
    for (const auto& [name, handle] : DictCls) handle->ReadPermanentData();
}

void DataManager::flushQueues() {
    for (const auto& [name, handle] : DictCls) handle->uploads.flush();
}

// The queues in memory are emptied whoever userid names; it picks only which stored queue is
// removed.
void DataManager::discardQueues(const std::string& userid) {
    for (const auto& [name, handle] : DictCls) handle->uploads.discard(userid);
}
