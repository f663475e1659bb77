#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Callback.h"

class FileLoaderWorker;

enum class LoadResult { InProgress, Complete, Error };

// Gets the bytes of one image: reads its cached file on a worker thread, after downloading it if need be.
class FileLoader : public Object {
public:
    static bool needDownload(const std::string& loadName);

    // Tells whether a download was started.
    bool Start(const std::string& name, Callback<float> proCall);
    LoadResult Check() const;
    void Cancel();

    // Empty unless the load is complete.
    std::string_view data() const;

private:
    void startWorker();

    std::shared_ptr<FileLoaderWorker> loadWorker;
    std::string loadName;
    std::optional<std::string> sUrl;  // Empty when a download was asked for and could not start.
    bool loadErrorFlag = false;
};
