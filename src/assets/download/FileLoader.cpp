/*
 * Start reads a cached image on a worker at once, or asks HttpDownloadManager for it and lets the
 * success callback start the same worker. The owner then polls Check, which works out the state
 * from the error flag and the worker, and takes the bytes from data.
 */
#include "assets/download/FileLoader.h"

#include "assets/download/FileIO.h"
#include "assets/download/HttpDownloadManager.h"
#include "assets/download/ThreadWorker.h"
#include "platform/storage/Files.h"

// Reads one cached image. Its path is settled beforehand, so the thread touches nothing of the game.
class FileLoaderWorker final : public ThreadWorker {
public:
    explicit FileLoaderWorker(std::string name)
        : loadName(std::move(name)), file(FileIO::GetPersistentDataPath(loadName)) {}

    std::string data;

private:
    void Begin() override {}
    void DoWork() override {
        data = Files::read(file).value_or("");
        if (data.empty()) error = "no this data:" + loadName;
        // Stopping comes last, because Check looks at the error, and data at the bytes, once the
        // worker has stopped.
        Stop();
    }

    // Must stay declared before the path, whose initialiser reads it.
    std::string loadName;
    std::filesystem::path file;
};

namespace {

// Anything shorter is the stub of an image, and is fetched again.
constexpr int shortestImage = 20;

}  // namespace

bool FileLoader::needDownload(const std::string& loadName) {
    return !FileIO::IsHaveFile(loadName);
}

bool FileLoader::Start(const std::string& name, Callback<float> proCall) {
    loadName = name;
    // Cleared before the download is asked for, since the failure callback can run inside
    // StartDownload.
    loadErrorFlag = false;
    if (loadName.empty()) Log::error("_loadName is null");
    if (FileIO::IsHaveFile(loadName, shortestImage)) {
        startWorker();
        return false;
    }
    sUrl = HttpDownloadManager::StartDownload(loadName, {this, &FileLoader::startWorker},
                                              {this, [this] { loadErrorFlag = true; }}, std::move(proCall));
    return true;
}

void FileLoader::startWorker() {
    loadWorker = std::make_shared<FileLoaderWorker>(loadName);
    loadWorker->StartWorker();
}

LoadResult FileLoader::Check() const {
    if (loadErrorFlag) return LoadResult::Error;
    // Having no worker means that the download has not delivered its file yet.
    if (!loadWorker || !loadWorker->Stopped()) return LoadResult::InProgress;
    return loadWorker->error.empty() ? LoadResult::Complete : LoadResult::Error;
}

void FileLoader::Cancel() {
    if (loadWorker) loadWorker->Stop();
    if (sUrl) HttpDownloadManager::abortRequestByKey(*sUrl);
}

std::string_view FileLoader::data() const {
    return Check() == LoadResult::Complete ? std::string_view(loadWorker->data) : std::string_view();
}
