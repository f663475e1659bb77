#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/HttpRequest.h"

// Builds, signs and sends the game's requests to its servers, and boils every outcome down to a reply or none.
class HttpMgr {
public:
    using Request = std::shared_ptr<HttpRequest>;
    // The response is null unless the request finished with a success status.
    using Reply = Callback<HttpRequest&, const HttpResponse*>;

    // Returns the request unsent. When the first host's name cannot be resolved, `dnsErrorAction` runs in place
    // of `cback`. With `uploadErrorLog`, a failure also goes to the crash-report service.
    static Request _GetRequest(HttpMethod method, const std::string& url, HttpFields headers, std::string body,
                               Reply cback, Reply dnsErrorAction = {}, bool uploadErrorLog = false);

    // `param`, when given, is sent as a JSON body.
    static Request GetSend(const std::string& url, HttpFields headers, const std::optional<HttpFields>& param,
                           Reply cback, bool uploadErrorLog = false);
    static Request PostSend(const std::string& url, HttpFields headers, std::string body, Reply cback,
                            bool uploadErrorLog = false);
    static Request PostFormSend(const std::string& url, HttpFields headers, const HttpFields& param, Reply cback,
                                Reply dnsErrorAction = {}, bool uploadErrorLog = false);
    static Request DeleteSend(const std::string& url, HttpFields headers, std::string body, Reply cback,
                              bool uploadErrorLog = false);

    static void _logError(const std::string& url, const std::string& msg, bool uploadErrorLog);

    static HttpFields GetCommonHeaders(bool isEnterTimeStamp, bool isEnterToken);
    // The stored user id, or else the client id.
    static std::string GetHttpSoltProperty();
    // Signs the headers and the members of the object `param`, and adds the result to `headers` as "sign".
    static std::string GetHttpReqSign(HttpFields& headers, const Json& param,
                                      const std::vector<std::string>& ignoreSignKeyList = {});
};
