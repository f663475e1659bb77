/*
 * Keeps one Download for each address in a shared table, to which StartDownload adds a new one or
 * whose running one it gives further callbacks. Received bytes go into a file with ".temp" added
 * to the target's name, which is moved to the target only at the end, so a partial image does not
 * appear under its cache name. Taking an entry out of the table ends the download: the destructor
 * aborts a request that is still running, and finish removes its own entry before it calls
 * anybody.
 */
#include "assets/download/HttpDownloadManager.h"

#include "assets/download/FileIO.h"
#include "assets/download/PartialFile.h"
#include "framework/settings/Settings.h"
#include "framework/time/GTimeServer.h"
#include "platform/Host.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/PerRun.h"
#include "platform/device/Device.h"
#include "platform/net/HttpRequest.h"

namespace {

constexpr float timeOut = 60;

// One running download. It owns its request's handlers and its file, so once it is dropped nothing of it can touch
// a newer download of the same address.
class Download : public Object {
public:
    Download(std::string sUrl, std::filesystem::path saveFilePath)
        : url(std::move(sUrl)), target(std::move(saveFilePath)), file(target.string() + ".temp") {}
    ~Download() override;

    void send();

    std::vector<Callback<>> succCalls;
    std::vector<Callback<>> failCalls;
    Callback<float> proCall;

private:
    void reportProgress(int64_t downloaded, int64_t total);
    void finish(HttpRequest&, const HttpResponse* response);

    std::string url;
    std::filesystem::path target;
    PartialFile file;
    std::shared_ptr<HttpRequest> request;
};

PerRun<OrderedMap<std::string, std::shared_ptr<Download>>> running;
PerRun<int> LoadCount;
PerRun<HttpDownloadManager::MakeRequest> requestMaker;

Download::~Download() {
    // A request that was never made or has already ended needs no abort.
    if (!request || request->isDone()) return;
    request->tag = "AbortRequest";
    request->abort();
}

void Download::send() {
    Log::info("Download url: {}", url);
    request = HttpDownloadManager::makeRequest()(url, {this, &Download::finish});
    request->onData = {&file, &PartialFile::append};
    if (proCall) request->onProgress = {this, &Download::reportProgress};
    request->timeout = timeOut;
    request->send();
}

void Download::reportProgress(int64_t downloaded, int64_t total) {
    // Without a known total there is no fraction to report, and the division would be by zero.
    // With one, 512 of 2048 bytes reports 0.25.
    if (total == 0) return;
    const float fraction = static_cast<float>(downloaded) / static_cast<float>(total);
    Log::info("{} download: {:.0f}%", url, fraction * 100);
    proCall(fraction);
}

void Download::finish(HttpRequest&, const HttpResponse* response) {
    // An empty file is not moved, so a reply without content counts as a failure.
    const bool stored = response && !file.empty() && file.moveTo(target);
    // The callbacks and the name are taken out first, because removing the table entry destroys
    // this object. Nothing after that may use its members.
    const std::vector<Callback<>> waiting = std::move(stored ? succCalls : failCalls);
    const std::string name = target.stem();
    // This ends the object, so that a callback which asks for the address again starts afresh.
    running->erase(std::string(url));

    // The file is already at its target here, so a success callback can read it at once.
    for (const Callback<>& call : waiting) call();
    if (stored) {
        Log::info("下载成功: {} name: {}", (*LoadCount)++, name);
    } else {
        Log::error("time: {} 下载失败! {}", GTimeServer::Now().format(), name);
    }
}

}  // namespace

const std::string& HttpDownloadManager::UrlRoot() {
    return Settings::current().imagesUrl;
}

std::string HttpDownloadManager::StartDownload(const std::string& loadName, Callback<> callback,
                                               Callback<> failCallBack, Callback<float> proCall) {
    const bool reachable = Host::device().reachable;
    if (!reachable) Log::error("DownloadManager: Network NotReachable");
    const std::filesystem::path target = FileIO::GetPersistentDataPath(loadName);
    // In both cases the caller hears of the failure before it has the return value.
    if (!reachable || target.empty()) {
        failCallBack();
        return "";
    }

    const std::string url = UrlRoot() + loadName;
    const bool joins = running->contains(url);
    Download& download = joins ? *running->at(url) : *running->add(url, std::make_shared<Download>(url, target));
    download.succCalls.push_back(std::move(callback));
    download.failCalls.push_back(std::move(failCallBack));
    // A download has a single progress callback: a joining caller that brings one replaces the
    // earlier one, and a caller without one leaves it in place.
    if (proCall) download.proCall = std::move(proCall);
    // Sending waits until the callbacks are stored, since send asks for progress only if proCall
    // is set.
    if (!joins) download.send();
    return url;
}

void HttpDownloadManager::abortRequestByKey(const std::string& key) {
    // Dropping the entry runs the destructor, which aborts the request. An address that callers
    // share is ended for all of them.
    running->erase(key);
}

void HttpDownloadManager::removeProCallByKey(const std::string& key) {
    if (const auto* download = running->find(key)) (*download)->proCall = {};
}

void HttpDownloadManager::removeProCall(const Callback<float>& proCall) {
    for (const auto& [url, download] : *running) {
        // The walk ends at the first match, so a callback that serves two downloads is removed
        // from one.
        if (download->proCall == proCall) return removeProCallByKey(url);
    }
}

HttpDownloadManager::MakeRequest& HttpDownloadManager::makeRequest() {
    return *requestMaker;
}
