#pragma once

#include <deque>
#include <memory>
#include <string>

#include "data/sync/AbsDispatchServlet.h"
#include "platform/core/Signal.h"

class HttpRequest;

// The client of the game server's data endpoint, and the passes over all modules.
class DataManager final : public DataCenter::AbsDispatchServlet {
public:
    // Is given the `data` of a reply, or null when there was no good one.
    using ReadCallback = Callback<const DataCenter::JsonMembers*>;

    static DataManager& I();

    // The whole address, ending in "/data".
    void SetUrl(std::string address) { url = std::move(address); }
    const std::string& Url() const { return url; }
    const std::string& Token() const { return token; }

    void Logined(std::string token, std::string userid);
    void Logout();

    void Post(const std::string& dbname, std::shared_ptr<const DataCenter::DataInfo> info,
              Callback<DataCenter::PostResult> cbFinish) override;
    void _post(std::string body, Callback<DataCenter::PostResult> cbFinish) override;
    // Replaces the server save by the server fields of every module.
    void UploadDataAllToRemote(Callback<bool> cbFinish);

    // Reads the whole server save that belongs to a token.
    std::shared_ptr<HttpRequest> HttpGet(const std::string& token, ReadCallback cbFinish);
    // Reads fields such as "User.items,Products.saveDeskCache" into their modules and onto the device. Changes that
    // the server may not have seen stay on top. `beforeApply` runs once a good reply is in. Null when logged out.
    std::shared_ptr<HttpRequest> HttpGetServer2Local(const std::string& fields, ReadCallback cbFinish,
                                                     Callback<> beforeApply = {});

    void LoadLocalData();
    void InitLocalDataAll();
    void DelLocalDataAll();
    void ReadPermanentDataAll();

    // Puts every unsent change into its stored queue now.
    void flushQueues();
    void discardQueues(const std::string& userid);

    // Raised whenever the server has taken a post, after its sender has heard so.
    Signal<> onAccepted;

private:
    // When a refused token last led to a login, and how long the next refusal must wait to lead to another.
    std::optional<double> lastLoginAgain;
    double loginAgainDelay = 0;
    struct PostInfoCache {
        std::string dbname;
        std::shared_ptr<const DataCenter::DataInfo> info;
        Callback<DataCenter::PostResult> cbFinish;
    };

    void _postFromCache();
    void onTokenRefused();
    void endSession();

    std::string url;
    std::string token;
    std::deque<PostInfoCache> PostCacheDataList;
    std::shared_ptr<HttpRequest> curRequest;
    // Counts the logins and logouts, so that a read is not applied to another account's save.
    int session = 0;
};
