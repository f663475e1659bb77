#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Callback.h"
#include "platform/net/HttpRequest.h"

// Streams images from the content server into the image cache, with one request for each address.
class HttpDownloadManager {
public:
    // Makes the unsent request for an address, as the game's servers want to see it. App installs it at start-up.
    using MakeRequest = std::function<std::shared_ptr<HttpRequest>(const std::string& url,
                                                                   Callback<HttpRequest&, const HttpResponse*> reply)>;
    static MakeRequest& makeRequest();

    static const std::string& UrlRoot();

    // Starts the download or joins the running one, and gives its address. When none can start, `failCallBack` runs
    // at once and the address is empty.
    static std::string StartDownload(const std::string& loadName, Callback<> callback, Callback<> failCallBack,
                                     Callback<float> proCall = {});
    // Ends the download of an address without calling anybody.
    static void abortRequestByKey(const std::string& key);

    static void removeProCallByKey(const std::string& key);
    static void removeProCall(const Callback<float>& proCall);
};
