/*
 * Supplies the headers that requests share and computes the signature over headers and parameters.
 * Signing gathers both into one sorted map, joins it with the secret and the user or client id,
 * hashes the text and appends the hash to the same header list. The headers must therefore be
 * complete before they are signed: one added later is not covered, and a second signing would take
 * the first "sign" as an entry.
 */
#include "data/DB.h"
#include "data/player/Account.h"
#include "framework/settings/Settings.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtilsSigning.h"
#include "platform/Host.h"
#include "platform/core/Lists.h"
#include "platform/core/PerRun.h"
#include "platform/core/Random.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "services/http/HttpMgr.h"

namespace {

constexpr std::string_view unsignedHeaders[] = {"Content-Type", "solt", "client_secret", "Authorization"};
constexpr int requestNumbers = 1000;

// A generator of its own, so that polling for mail never shifts the game's random sequence.
Random& requestRandom() {
    // Seeded from the clock at the first use in a run, and kept from then on.
    static PerRun<std::optional<Random>> random;
    if (!*random) random->emplace(Host::clock().utcMilliseconds());
    return **random;
}

// Empty for a value that is not signed.
std::string signedText(const Json& value) {
    // A string is signed as its bare text, without JSON quotes. An object is sorted before it is
    // dumped, so the order in which its members were added does not change the signature; arrays,
    // numbers and booleans are dumped as they stand.
    if (json::isNull(value) || json::isString(value)) return json::asString(value);
    return json::isObject(value) ? json::dump(*GUtils::GetDictionaryByASCIISort(value)) : json::dump(value);
}

}  // namespace

HttpFields HttpMgr::GetCommonHeaders(bool isEnterTimeStamp, bool isEnterToken) {
    // Read once, so that "requestId" and "timestamp" carry the same moment.
    const std::string stamp = std::to_string(GTimeUtils::GetLocalTimeStamp());
    const std::string number = std::to_string(requestRandom().range(0, requestNumbers));
    HttpFields headers{{"Content-Type", "application/json"},
                       {"clientId", Settings::current().clientId},
                       {"requestId", Host::device().uniqueId + stamp + number},
                       {"solt", GetHttpSoltProperty()}};
    if (isEnterTimeStamp) headers.emplace_back("timestamp", stamp);
    if (isEnterToken) headers.emplace_back("Authorization", DB::Account().Token.Get());
    return headers;
}

std::string HttpMgr::GetHttpSoltProperty() {
    const std::string& userId = DB::Account().Userid.Get();
    return userId.empty() ? Settings::current().clientId : userId;
}

std::string HttpMgr::GetHttpReqSign(HttpFields& headers, const Json& param,
                                    const std::vector<std::string>& ignoreSignKeyList) {
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : headers) {
        if (!lists::contains(unsignedHeaders, key) && !lists::contains(ignoreSignKeyList, key)) entries[key] = value;
    }
    for (size_t i = 0; i < json::memberCount(param); ++i) {
        const std::string& key = json::memberName(param, i);
        const std::string text = signedText(json::memberValue(param, i));
        // Parameters are written after the headers, so on a shared key the parameter's text is the
        // one signed. A null or empty value is left out altogether: of a="1" and b="" only a is
        // signed.
        if (!text.empty() && !lists::contains(ignoreSignKeyList, key)) entries[key] = text;
    }
    std::string sign =
        GUtils::SHA256EncryptString(fmt::format("{}|{}|{}", Settings::current().signingSecret, GetHttpSoltProperty(),
                                                GUtils::GetDictionaryASCIIValue(entries)));
    headers.emplace_back("sign", sign);
    return sign;
}
